#pragma once
// One run of the selector over a temporary drive, with the Windows routines
// scripted.
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake_win_api.h"
#include "selector/form1.h"
#include "testsupport/temp_drive.h"
#include "toolkit/scripted_backend.h"

namespace selector_test {

inline const std::string kProfile = "c:\\home\\ann";
inline const std::string kConfig = "c:\\home\\ann\\2020HWMConfig\\";
inline const std::string kSettings = kConfig + "hwmwpcheck.txt";
inline const std::string kTitle = "2020hwmwpselect";

// The fake, plus a record of the type-name requests and a way to answer
// the program lookup by hand.
class RecordingWinApi : public plat::FakeWinApi {
public:
    std::vector<std::string> type_name_requests;
    // When set, answers FindExecutableA instead of the fake's tables.
    std::function<std::intptr_t(const std::string& file, char* result)> find_answer;
    // When set, the type-name routine throws it (a library's failure).
    std::optional<std::runtime_error> type_name_failure;

    std::uintptr_t SHGetFileInfoA(const char* path, plat::DWORD attributes, plat::SHFILEINFOA* psfi,
                                  plat::DWORD cb, plat::DWORD flags) override {
        type_name_requests.emplace_back(path);
        if (type_name_failure) throw *type_name_failure;
        return FakeWinApi::SHGetFileInfoA(path, attributes, psfi, cb, flags);
    }
    std::intptr_t FindExecutableA(const char* file, const char* directory, char* result) override {
        if (!find_answer) return FakeWinApi::FindExecutableA(file, directory, result);
        find_calls.emplace_back(file);
        return find_answer(file, result);
    }
};

struct SelectorRun {
    testsupport::TempDrive drive;
    RecordingWinApi api;
    tk::ScriptedBackend ui;
    std::unique_ptr<selector::Form1> form;

    explicit SelectorRun(bool make_profile = true) {
        if (make_profile) drive.make_folder(kProfile);
        api.profile = kProfile;
    }

    // Registers `key` with a type name (empty: none) and, unless empty, the
    // program that opens it.
    void type(const std::string& key, const std::string& type_name, const std::string& program = "") {
        api.keys.push_back(key);
        std::string lower = key;  // the fake looks extensions up in lowercase
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!type_name.empty()) api.type_names[lower] = type_name;
        if (!program.empty()) api.programs[lower] = program;
    }

    selector::Form1& start() {
        form = std::make_unique<selector::Form1>(drive.runtime(), ui, api);
        ui.attach(*form);
        tk::run(*form);
        return *form;
    }

    tk::Control& control(const std::string& name) { return form->control(name); }
    bool enabled(const std::string& name) { return control(name).enabled(); }
    const std::vector<std::string>& rows() { return control("List1").items(); }
    const std::string& report() { return control("Label1").caption(); }
    // How many probes asked for `file`.
    int probes_of(const std::string& file) const {
        int n = 0;
        for (const auto& f : api.find_calls) n += f == file;
        return n;
    }
};

// Program paths by the product variables that hold them; empty ones left out.
inline std::map<std::string, std::string> products(const selector::Form1& form) {
    std::map<std::string, std::string> found;
    const std::pair<const char*, const std::string*> all[] = {
        {"ww1", &form.ww1}, {"wp1", &form.wp1}, {"oo1", &form.oo1},
        {"lo1", &form.lo1}, {"wr1", &form.wr1}, {"dp", &form.dp}};
    for (const auto& [name, value] : all)
        if (!value->empty()) found[name] = *value;
    return found;
}

}  // namespace selector_test
