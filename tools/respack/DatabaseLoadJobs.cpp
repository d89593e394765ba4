/*
 * Works out from the masks which jobs each load would run and throws a ContentError when a load
 * misses a required job or runs a forbidden one. A job runs when its group's mask shares a bit
 * with the mask of the load. check first tests the loads requested by code, then takes each
 * loading screen's group from its row and passes that load to checkJobPairs.
 */
#include "DatabaseLoadJobs.h"

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"

namespace DatabaseLoadJobs {
namespace {

constexpr int kScreenTable = 0;
constexpr int kGroupMaskTable = 8;
constexpr int kLoadJobTable = 9;
constexpr int64_t kStartupGroup = 1;
constexpr int64_t kMenuGroup = 2;
constexpr int64_t kFirstMenuGroup = 8;
constexpr size_t kLoadGameRecordJob = 1;
constexpr size_t kRestorePuzzleJob = 3;
constexpr size_t kStartPuzzleJob = 4;
constexpr size_t kLayoutsJob = 13;
// Job 1 is absent because the start-up load has to run it.
constexpr size_t kJobsOnlyForTheirScreens[] = {0, 2, 3, 4, 5, 6, 7, 8};

// An unknown group gets mask 0, which shares no bit with any load, so its jobs count as never run.
// The AND keeps the three mask bytes and drops the rest of the cell.
int64_t maskOf(const TableSource& masks, int64_t group) {
    if (group < 0 || group >= static_cast<int64_t>(masks.rows.size())) return 0;
    return masks.rows[static_cast<size_t>(group)][0] & 0xFFFFFF;
}

int64_t jobMask(const TableSource& jobs, const TableSource& masks, size_t job) {
    return job < jobs.rows.size() ? maskOf(masks, jobs.rows[job][0] & 0xFF) : 0;
}

SourceLocation rowOf(const TableSource& table, size_t row) {
    return row < table.rowSources.size() ? table.rowSources[row] : table.where;
}

// The jobs of one load that must not run together.
void checkJobPairs(const TableSource& jobs, const TableSource& masks, int64_t load,
                   const SourceLocation& where, const std::string& what) {
    auto runs = [&](size_t job) { return (jobMask(jobs, masks, job) & load) != 0; };
    if (runs(kRestorePuzzleJob) && runs(kStartPuzzleJob))
        throw ContentError(where,
                           what + " runs jobs 3 and 4 together: a puzzle is restored and started at once");
    if (runs(kStartPuzzleJob) && runs(kLayoutsJob))
        throw ContentError(where, what +
                                      " runs jobs 4 and 13 together: the puzzle would start before the board "
                                      "layouts it is laid out from are read");
}

}  // namespace

void check(const std::vector<TableSource>& tables) {
    const TableSource& masks = tables[kGroupMaskTable];
    const TableSource& jobs = tables[kLoadJobTable];
    if ((jobMask(jobs, masks, kLoadGameRecordJob) & maskOf(masks, kStartupGroup)) == 0)
        throw ContentError(rowOf(jobs, kLoadGameRecordJob),
                           "the start-up load (group 1) must run job 1, which reads the game record");
    // The union of the three masks covers each load alone as well as groups 2 and 8 requested
    // together.
    const int64_t requested =
        maskOf(masks, kStartupGroup) | maskOf(masks, kMenuGroup) | maskOf(masks, kFirstMenuGroup);
    for (size_t job : kJobsOnlyForTheirScreens) {
        if ((jobMask(jobs, masks, job) & requested) != 0)
            throw ContentError(
                rowOf(jobs, job),
                "job " + std::to_string(job) + " would run with the start-up or menu loads (groups 1, 2, 8)");
    }
    const TableSource& screens = tables[kScreenTable];
    for (size_t screen = 0; screen < screens.rows.size(); ++screen) {
        const std::vector<int64_t>& row = screens.rows[screen];
        // The third cell holds the content kind in its low byte and the group in the next: 0x0504
        // means kind 4, group 5.
        if (row.size() < 3 || (row[2] & 0xFF) != FlowCodes::CONTENT_LOADING) continue;
        checkJobPairs(jobs, masks, maskOf(masks, (row[2] >> 8) & 0xFF), rowOf(screens, screen),
                      "the load of screen " + std::to_string(screen));
    }
}

}  // namespace DatabaseLoadJobs
