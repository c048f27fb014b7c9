#pragma once
#include <string>

struct WorkspaceReadResult;

// What dextrel-export prints about a workspace's recordings: the listing the recordings list
// shows and the statistics of each recording, as text for people or as one JSON object.
namespace WorkspaceReports {

std::string ListText(const WorkspaceReadResult& workspace);
std::string ListJson(const WorkspaceReadResult& workspace);
std::string StatisticsText(const WorkspaceReadResult& workspace);
std::string StatisticsJson(const WorkspaceReadResult& workspace);

} // namespace WorkspaceReports
