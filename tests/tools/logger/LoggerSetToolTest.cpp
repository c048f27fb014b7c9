/*
 * Runs the dextrel-logger set command against a simulated logger whose settings live in a state
 * file that carries over from run to run, then reads them back with info. Each run logs its USB
 * transfers to a log file, from which SentRequests keeps the OUT requests, so tests compare both
 * what was sent and what the logger then reports. The exit statuses seen here are 0 done, 1
 * rejected or failed settings, 2 a wrong command line and 3 no logger found.
 */
#include "device/settings/SettingsTexts.h"
#include "tools/logger/LoggerToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// dextrel-logger set on the preloaded simulated logger, read back with dextrel-logger info.
namespace {

class LoggerSetToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both files sit in the home folder and are removed before and after each test, so every
        // test starts from the simulator's preloaded settings and an empty log.
        const std::string home = std::getenv("HOME");
        m_state = home + "/set-tool.state";
        m_log = home + "/set-tool.log";
        std::remove(m_state.c_str());
        std::remove(m_log.c_str());
    }
    void TearDown() override {
        std::remove(m_state.c_str());
        std::remove(m_log.c_str());
    }

    // The logger keeps its settings in the state file from one run to the next.
    ToolRun Run(const std::string& arguments, const std::string& environment = "",
                ToolOutput output = ToolOutput::Both) const {
        // The simulator variables go before the command with their paths quoted for the shell;
        // extra environment such as a model or a fault follows them.
        return RunTool("DEXTREL_SIM_STATE='" + m_state + "' DEXTREL_SIM_LOG='" + m_log + "' " +
                           environment,
                       arguments, output);
    }
    std::string Info() const { return Run("info").output; }
    // OUT requests the logger was sent, as "request value index" lines.
    std::string SentRequests() const {
        std::ifstream in(m_log);
        std::string line, sent;
        while (std::getline(in, line)) {
            // Lines with request type 0x40 are the OUT transfers; lines of any other type are
            // skipped.
            if (line.find("type 0x40") != std::string::npos) {
                std::istringstream words(line.substr(line.find("request")));
                std::string word, request, value, index;
                // From the word request on, the line reads request R value V index I; the labels
                // are read into word and dropped.
                words >> word >> request >> word >> value >> word >> index;
                sent += request + " " + value + " " + index + "\n";
            }
        }
        return sent;
    }
    // Removing the log makes the next SentRequests show only the requests of the following run.
    void ForgetSent() const { std::remove(m_log.c_str()); }

    std::string m_state;
    std::string m_log;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(LoggerSetToolTest, PeriodAndPressureUnitAreSentAndTheDelaysKeepTheirSeconds) {
    const ToolRun run = Run("set --period 2.5 --pressure-unit psi");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SentRequests(), "4 0xD800 0x0000\n12 0x0070 0x0000\n"
                              "30 0x0005 0x0004\n31 0x0002 0x000C\n3 0x0000 0x0000\n");
    const std::string info = Info();
    // Delays are kept as sample counts but keep their seconds when the period changes: at 2.5 s
    // the 10 s start delay becomes 4 samples and the 30 s stop delay 12.
    EXPECT_TRUE(Contains(info, "Sample period: 2500 ms (reload 0xD800)")) << info;
    EXPECT_TRUE(Contains(info, "Pressure unit: psi (112)")) << info;
    EXPECT_TRUE(Contains(info, "Automatic start: above 5 l/min for 4 samples (10 s)")) << info;
    EXPECT_TRUE(Contains(info, "Automatic stop: below 2 l/min for 12 samples (30 s)")) << info;
}

TEST_F(LoggerSetToolTest, AutomaticLoggingTakesTheGivenValuesAndKeepsTheOthers) {
    // Only the given values change: the start threshold stays 5 l/min and the 30 s stop delay is
    // kept, 30 samples at the default one-second period.
    const ToolRun run = Run("set --auto on --stop-below 3 --start-after 5");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SentRequests(), "30 0x0005 0x0005\n31 0x0003 0x001E\n3 0x0002 0x0000\n");
    const std::string info = Info();
    EXPECT_TRUE(Contains(info, "automatic logging on")) << info;
    EXPECT_TRUE(Contains(info, "Automatic start: above 5 l/min for 5 samples (5 s)")) << info;
    EXPECT_TRUE(Contains(info, "Automatic stop: below 3 l/min for 30 samples (30 s)")) << info;
}

TEST_F(LoggerSetToolTest, ClockIsSetWithTheWeekdayAsTheLoggerHasIt) {
    const ToolRun run = Run("set --clock '2024-02-29 13:14:15'");
    ASSERT_EQ(run.status, 0) << run.output;
    // 2011-12-25 was a Sunday: weekday 1 stays.
    EXPECT_EQ(SentRequests(), "29 0xAB00 0x0000\n27 0x1415 0x0113\n28 0x0229 0x0024\n");
    // The last digit of the seconds is left out, so a second ticking over between set and info
    // does not fail the check.
    EXPECT_TRUE(Contains(Info(), "Clock: 29/02/2024 13:14:1")) << Info();
}

TEST_F(LoggerSetToolTest, RejectionsSendNothingAndExitWithOne) {
    // Each case is rejected before any request goes out, so the log stays empty.
    const struct {
        const char* arguments;
        std::string message;
    } cases[] = {
        {"set --start-above 50 --stop-below 60", SettingsTexts::OnBelowOff},
        {"set --period 2.5 --start-after 1", SettingsTexts::DelayBelowPeriod},
        {"set --start-above abc", std::string("abc: ") + SettingsTexts::ReenterValue},
        {"set --stop-after -3", std::string("-3: ") + SettingsTexts::ReenterValue},
    };
    for (const auto& c : cases) {
        ForgetSent();
        const ToolRun run = Run(c.arguments, "", ToolOutput::StandardError);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.output, "dextrel-logger: " + c.message + "\n") << c.arguments;
        EXPECT_EQ(SentRequests(), "") << c.arguments;
    }
    // The valid period of the rejected command was never applied: a rejection changes nothing at
    // all.
    EXPECT_TRUE(Contains(Info(), "Sample period: 1000 ms"));
}

TEST_F(LoggerSetToolTest, WarningsArePrintedAndTheSettingsSent) {
    // A warning goes to standard error but does not hold back the settings, and the status stays
    // 0.
    const ToolRun run =
        Run("set --start-above 2500 --stop-below 30", "", ToolOutput::StandardError);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              std::string("dextrel-logger: ") + SettingsTexts::VeryHighThresholds + "\n");
    EXPECT_TRUE(Contains(Info(), "Automatic start: above 2500 l/min")) << Info();
}

TEST_F(LoggerSetToolTest, AFailingRequestIsReportedAndTheRestStillSent) {
    // Request 30 fails at every try; the run ends with status 1 naming the threshold failure, yet
    // request 3, sent after it, still goes out.
    const ToolRun run = Run("set --auto on", "DEXTREL_SIM_FAIL_REQUEST=30:always");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.output, SettingsTexts::ThresholdFailed)) << run.output;
    EXPECT_TRUE(Contains(SentRequests(), "3 0x0002 0x0000\n")) << SentRequests();
}

TEST_F(LoggerSetToolTest, ALockedLoggerKeepsItsPressureUnitAndDateButTakesTheTime) {
    const ToolRun unit = Run("set --pressure-unit bar", "DEXTREL_SIM_MODEL=5");
    EXPECT_EQ(unit.status, 1);
    // The locked pressure unit is refused before anything is sent.
    EXPECT_EQ(SentRequests(), "");

    // The settings dialog lets the time of such a logger be stepped and sent: so does set.
    const ToolRun clock = Run("set --clock '2024-02-29 13:14:15'", "DEXTREL_SIM_MODEL=5");
    EXPECT_EQ(clock.status, 0) << clock.output;
    EXPECT_TRUE(Contains(clock.output, "this logger keeps its own date; only the time is set"))
        << clock.output;
    const std::string sent = SentRequests();
    // 27 characters are the whole first request line, 17 characters, plus the start of request 27,
    // 10 characters; request 28 must not follow.
    EXPECT_EQ(sent.substr(0, 27), "29 0xAB00 0x0000\n27 0x1415 ") << sent;
    EXPECT_FALSE(Contains(sent, "\n28 ")) << sent;
    const std::string info = Run("info", "DEXTREL_SIM_MODEL=5").output;
    EXPECT_TRUE(Contains(info, " 13:14:1")) << info;
    // The time changed while the date stays the logger's own.
    EXPECT_FALSE(Contains(info, "29/02/2024")) << info;
}

TEST_F(LoggerSetToolTest, APeriodFinerThanTenthsSaysItsStep) {
    const ToolRun run = Run("set --period 2.55", "", ToolOutput::StandardError);
    // A period off the 0.1 s grid is a command-line error, status 2, not a rejected setting, and
    // nothing is sent.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.output, "the period goes in steps of 0.1 s (0.1 to 15.9 seconds), "
                                     "not 2.55"))
        << run.output;
    EXPECT_EQ(SentRequests(), "");
}

TEST_F(LoggerSetToolTest, WrongCommandLinesExitWithTwoAndHelpWithZero) {
    // Covered: no option, an option without its value, periods out of range or finer than tenths,
    // an unknown pressure unit, an impossible date, a refused year, a date without time, an
    // unknown option and a repeated one.
    for (const char* arguments :
         {"set", "set --period", "set --period 0", "set --period 16", "set --period 1.55",
          "set --pressure-unit kpa", "set --auto maybe", "set --clock '2024-02-30 10:00:00'",
          "set --clock '1999-12-31 10:00:00'", "set --clock 2024-02-01", "set --colour red",
          "set --auto on --auto off"}) {
        const ToolRun run = Run(arguments, "", ToolOutput::StandardError);
        EXPECT_EQ(run.status, 2) << arguments;
        // What was wrong in one line, then the pointer at the command's help.
        EXPECT_TRUE(Contains(run.output, "\nTry \"dextrel-logger set --help\".\n")) << arguments;
        EXPECT_FALSE(Contains(run.output, "usage:")) << arguments;
    }
    // Help goes to standard output with status 0 and lists the options.
    const ToolRun help = Run("set --help", "", ToolOutput::StandardOutput);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Contains(help.output, "--start-after SECONDS")) << help.output;
    const ToolRun absent = Run("set --auto on", "DEXTREL_SIM_ABSENT=1");
    // With no logger present the command gets past parsing and ends with status 3.
    EXPECT_EQ(absent.status, 3);
    EXPECT_TRUE(Contains(absent.output, "no Vendrix logger (04d8:fffd) found"));
}

} // namespace
