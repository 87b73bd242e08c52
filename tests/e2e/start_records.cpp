/*
 * Parses the record file that started programs write, and polls it for the first recorded start.
 */
#include "start_records.h"

#include <fstream>
#include <sstream>

namespace e2e {

std::vector<StartRecord> read_start_records(const std::filesystem::path& record_file) {
    std::vector<StartRecord> records;
    std::ifstream in(record_file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::istringstream header(line);
        std::string mark;
        StartRecord record;
        int count = 0;
        // A record is a header line "@start label pid count", then the program line, then count -
        // 1 argument lines. A malformed header, or a count below 1, stops parsing but keeps the
        // records read before it.
        if (!(header >> mark >> record.label >> record.pid >> count) || mark != "@start") break;
        if (count < 1 || !std::getline(in, record.program)) break;
        // A file that ends in the middle of a record keeps that record with fewer arguments.
        for (int i = 1; i < count && std::getline(in, line); ++i) record.arguments.push_back(line);
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<StartRecord> wait_for_start(const std::filesystem::path& record_file,
                                          std::chrono::milliseconds timeout) {
    std::optional<StartRecord> first;
    wait_until(
        [&] {
            // The file is read again in full on each poll, and a missing file gives no records,
            // which counts as no start yet.
            auto records = read_start_records(record_file);
            if (!records.empty()) first = std::move(records.front());
            return first.has_value();
        },
        timeout);
    return first;
}

}  // namespace e2e
