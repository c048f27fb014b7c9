/*
 * Runs a device operation once without faults and groups that run's simulated transfers into
 * phases, one per device open. It then reruns the operation with each fault: one failed transfer
 * at every transfer, transfers failing from every transfer onward, and an unplug at every open.
 * For each run, Predict works out which phase fails and whether later ones fail too, and passes
 * that Fault to the test's run function, which checks the outcome. The sweep itself checks that
 * the number of open handles is unchanged by every run. prepare must restore the same starting
 * state before every run, the clean run included.
 */
#include "device/FaultSweep.h"

#include "SimulatedLogger.h"
#ifdef DEXTREL_KERNEL_BOUNDARY
#include "KernelLogger.h"
#endif

#include <gtest/gtest.h>

namespace Sim = SimulatedLogger;

namespace {

// Requests sent without the recovery step: one failed transfer fails them.
bool Unrecovered(int request) {
    // A failed transfer of any other request is recovered, so a single failure there fails no
    // phase.
    return request == 21 || request == 23 || request == 27 || request == 28;
}

// A new phase starts whenever a transfer's open differs from the previous transfer's, and phaseOf
// gets each transfer's 0-based phase. Example: opens 1, 1, 2, 2, 2 give two phases of 2 and 3
// transfers, and phaseOf 0, 0, 1, 1, 1.
std::vector<Phase> PhasesOf(const std::vector<Sim::Transfer>& log, std::vector<int>& phaseOf) {
    std::vector<Phase> phases;
    int open = -1;
    for (const Sim::Transfer& t : log) {
        if (phases.empty() || t.open != open) {
            open = t.open;
            // A phase whose first transfer has requestType 0 is recorded with request -1.
            phases.push_back({t.requestType == 0 ? -1 : t.request, 0});
        }
        ++phases.back().transfers;
        phaseOf.push_back(static_cast<int>(phases.size()) - 1);
    }
    return phases;
}

// Points count from 1. An unplug at open p fails phase p - 1 and all later ones, and transfers
// failing onward fail the point's phase and all later ones. A single failure fails only the phase
// of an unrecovered request, and otherwise none (failedPhase -1). Example: with phaseOf 0, 0, 1,
// 1, 1, a single failure at point 3 concerns phase 1.
Fault Predict(FaultKind kind, int point, const std::vector<Phase>& phases,
              const std::vector<int>& phaseOf) {
    Fault fault{kind, point, -1, false};
    if (kind == FaultKind::UnplugAtOpen) {
        fault.failedPhase = point - 1;
        fault.laterPhasesFail = true;
        return fault;
    }
    const int phase = phaseOf[point - 1];
    if (kind == FaultKind::TransferOnward) {
        fault.failedPhase = phase;
        fault.laterPhasesFail = true;
    } else if (Unrecovered(phases[phase].request)) {
        fault.failedPhase = phase;
    }
    return fault;
}

// Where each phase's first transfer lies, counted from 1.
std::vector<int> FirstTransfers(const std::vector<int>& phaseOf) {
    std::vector<int> first;
    for (std::size_t i = 0; i < phaseOf.size(); ++i) {
        // Phase indices appear in increasing order, so the first transfer whose index is not yet
        // covered starts a phase: phaseOf 0, 0, 1, 1, 1 gives 1 and 3.
        if (first.size() <= static_cast<std::size_t>(phaseOf[i])) {
            first.push_back(static_cast<int>(i) + 1);
        }
    }
    return first;
}

// Under the real libusb the bus search opens every node too, so the logger leaves instead just
// as the phase's first transfer goes out on a handle just opened, which is where an unplug at
// that open shows.
void UnplugAtPhase(int phase, const std::vector<int>& firstTransfers) {
#ifdef DEXTREL_KERNEL_BOUNDARY
    KernelLogger::Faults faults;
    faults.unplugAtTransfer = firstTransfers[phase - 1];
    KernelLogger::SetFaults(faults);
#else
    (void)firstTransfers;
    Sim::UnplugAtOpen(phase);
#endif
}

void Arm(const Fault& fault, const std::vector<int>& firstTransfers) {
    switch (fault.kind) {
    case FaultKind::TransferOnce:
        Sim::FailTransfer(fault.point);
        break;
    case FaultKind::TransferOnward:
        Sim::FailTransfer(fault.point, true);
        break;
    case FaultKind::UnplugAtOpen:
        UnplugAtPhase(fault.point, firstTransfers);
        break;
    }
}

} // namespace

std::string Fault::Describe() const {
    // The array is indexed by the value of kind, so the names must stay in the order of
    // FaultKind's values.
    const char* names[] = {"transfer failing once", "transfers failing from", "unplugged at open"};
    return std::string(names[static_cast<int>(kind)]) + " " + std::to_string(point) + " (phase " +
           std::to_string(failedPhase) + ")";
}

SweepCount SweepFaults(const std::function<void()>& prepare,
                       const std::function<void(const Fault&)>& run) {
    SweepCount count;
    prepare();
    // The log is cleared after prepare, so it holds only the operation's transfers, not those made
    // while preparing.
    Sim::ClearLog();
    const int handlesBefore = Sim::GetCounters().openHandles;
    // Point 0 with failedPhase -1 marks the clean run, which the tests use to record the clean
    // outcome.
    run(Fault{FaultKind::TransferOnce, 0, -1, false});
    EXPECT_EQ(Sim::GetCounters().openHandles, handlesBefore) << "clean run";
    const std::vector<Sim::Transfer> log = Sim::Log();
    std::vector<int> phaseOf;
    count.phases = PhasesOf(log, phaseOf);
    count.transfers = static_cast<int>(log.size());

    const int opens = static_cast<int>(count.phases.size());
    const std::vector<int> firstTransfers = FirstTransfers(phaseOf);
    for (FaultKind kind :
         {FaultKind::TransferOnce, FaultKind::TransferOnward, FaultKind::UnplugAtOpen}) {
        // Runs add up to twice the transfer count plus the number of opens: the example above
        // gives 2 x 5 + 2 = 12.
        const int points = kind == FaultKind::UnplugAtOpen ? opens : count.transfers;
        for (int point = 1; point <= points; ++point) {
            const Fault fault = Predict(kind, point, count.phases, phaseOf);
            SCOPED_TRACE(fault.Describe());
            prepare();
            // The handle count is taken after prepare, so handles the prepared state keeps open
            // are not counted against the run.
            const int handles = Sim::GetCounters().openHandles;
            Arm(fault, firstTransfers);
            run(fault);
            // Faults are cleared after every run, so none is still armed during the next prepare.
            Sim::ClearFaults();
#ifdef DEXTREL_KERNEL_BOUNDARY
            KernelLogger::SetFaults(KernelLogger::Faults());
#endif
            EXPECT_EQ(Sim::GetCounters().openHandles, handles);
            ++count.faultRuns;
        }
    }
    std::cout << "[ fault sweep ] " << count.transfers << " transfers in " << opens << " opens, "
              << count.faultRuns << " fault points\n";
    return count;
}
