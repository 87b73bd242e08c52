/*
 * Lays out what the loopback update server serves and reads back its request log. offer writes
 * each served file under the files folder, plus a filelist.htm manifest with one line for every
 * file, served or listed only. server builds the Launch that hands folder, port and log path to
 * the server program, and requests parses that log.
 */
#include "update_site.h"

#include <sstream>

#include "testsupport/base/temp_folder.h"

namespace e2e {

namespace {

const std::string kFilesFolder = "2020vezivezeve";

// For example, readme.txt of 120 bytes gives "readme.txt--120\r\n".
std::string manifest_line(const ServedFile& file) { return file.name + "--" + std::to_string(file.bytes.size()) + "\r\n"; }

}  // namespace

std::string varied_bytes(char seed, std::size_t size) {
    std::string bytes(size, '\0');
    // i * 7 % 251 is taken first and then added to seed, so i=1 gives seed+7 and i=36 gives seed+1
    // (252 % 251).
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
    return bytes;
}

UpdateSite::UpdateSite(std::filesystem::path folder)
    : folder_(std::move(folder)), log_(folder_.string() + "-requests.txt") {}

void UpdateSite::offer(const std::vector<ServedFile>& files, const std::vector<ServedFile>& listed_only) const {
    std::string manifest;
    for (const auto& file : files) {
        testbase::write_file((folder_ / kFilesFolder / file.name).string(), file.bytes);
        manifest += manifest_line(file);
    }
    for (const auto& file : listed_only) manifest += manifest_line(file);
    testbase::write_file((folder_ / kFilesFolder / "filelist.htm").string(), manifest);
}

Launch UpdateSite::server(const std::string& server_program, int port) const {
    return {server_program, {folder_.string(), std::to_string(port), log_.string()}, {}, {}};
}

std::vector<std::string> UpdateSite::requests() const {
    std::vector<std::string> paths;
    std::istringstream log(testbase::read_file(log_.string()));
    for (std::string method, path, status; log >> method >> path >> status;) paths.push_back(path);
    return paths;
}

}  // namespace e2e
