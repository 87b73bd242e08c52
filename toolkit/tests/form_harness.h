#pragma once
// A form over the scripted backend and a temp drive, for the toolkit's tests.
#include <memory>
#include <string>
#include <vector>

#include "testsupport/temp_drive.h"
#include "toolkit/form.h"
#include "toolkit/scripted_backend.h"

namespace tktest {

inline constexpr const char* kAppTitle = "tkapp";

inline tk::FormSpec plain_form_spec() {
    return tk::FormSpec{.caption = "Test window", .width = 4800, .height = 3600, .app_title = kAppTitle};
}

struct FormHarness {
    testsupport::TempDrive drive;
    rt::Runtime& runtime = drive.runtime();
    tk::ScriptedBackend backend;
    std::unique_ptr<tk::Form> form;

    tk::Form& make(std::vector<tk::ControlSpec> controls, tk::FormSpec spec = plain_form_spec()) {
        form = std::make_unique<tk::Form>(runtime, backend, std::move(spec), std::move(controls));
        backend.attach(*form);
        return *form;
    }

    // Boxes the platform showed for untrapped errors.
    std::vector<tk::ScriptedBackend::Box> error_boxes() const {
        std::vector<tk::ScriptedBackend::Box> out;
        for (const auto& b : backend.boxes)
            if (b.error) out.push_back(b);
        return out;
    }
};

}  // namespace tktest
