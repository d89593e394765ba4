#include "DatabaseLoadJobs.h"

#include <string>

namespace DatabaseLoadJobs {
namespace {

constexpr int kGroupMaskTable = 8;
constexpr int kLoadJobTable = 9;
constexpr int64_t kStartupGroup = 1;
constexpr int64_t kMenuGroup = 2;
constexpr int64_t kFirstMenuGroup = 8;
constexpr size_t kLoadGameRecordJob = 1;
constexpr size_t kJobsOnlyForTheirScreens[] = {0, 2, 3, 4, 5, 6, 7, 8};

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

}  // namespace

void check(const std::vector<TableSource>& tables) {
    const TableSource& masks = tables[kGroupMaskTable];
    const TableSource& jobs = tables[kLoadJobTable];
    if ((jobMask(jobs, masks, kLoadGameRecordJob) & maskOf(masks, kStartupGroup)) == 0)
        throw ContentError(rowOf(jobs, kLoadGameRecordJob),
                           "the start-up load (group 1) must run job 1, which reads the game record");
    const int64_t requested =
        maskOf(masks, kStartupGroup) | maskOf(masks, kMenuGroup) | maskOf(masks, kFirstMenuGroup);
    for (size_t job : kJobsOnlyForTheirScreens) {
        if ((jobMask(jobs, masks, job) & requested) != 0)
            throw ContentError(
                rowOf(jobs, job),
                "job " + std::to_string(job) + " would run with the start-up or menu loads (groups 1, 2, 8)");
    }
}

}  // namespace DatabaseLoadJobs
