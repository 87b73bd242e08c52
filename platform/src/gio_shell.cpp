/*
 * Answers file-type questions from GIO. default_program_for_name goes from a name to a content
 * type, to the default GAppInfo, to its Exec line. program_in_desktop_entry goes from text to a
 * GKeyFile, to a GDesktopAppInfo. Both end in program_of, which reads argument 0 with exec_program
 * and resolves it on PATH. GLib results are held by unique_ptrs whose deleters match their
 * allocators, so every early return frees them.
 */
#include "gio_shell.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

#include "desktop_exec.h"

namespace plat {
namespace {

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

struct GUnrefDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct GKeyFileDeleter {
    void operator()(GKeyFile* keys) const { g_key_file_free(keys); }
};

// The program an application's Exec line starts, found on PATH. GIO's own
// executable is that line cut at its first blank, which breaks a quoted
// path with blanks; argument 0 is read as desktop entries quote it.
std::optional<std::string> program_of(GAppInfo* app) {
    const char* exec = g_app_info_get_commandline(app);
    if (!exec) return std::nullopt;
    const auto executable = exec_program(exec);
    if (!executable) return std::nullopt;
    GText program(g_find_program_in_path(executable->c_str()));
    if (!program) return std::nullopt;
    return std::string(program.get());
}

}  // namespace

std::optional<std::string> content_type_for_name(const std::string& file_name) {
    gboolean uncertain = FALSE;
    // A null buffer of size 0 makes the guess rest on the name alone; uncertain is not consulted
    // afterwards.
    GText type(g_content_type_guess(file_name.c_str(), nullptr, 0, &uncertain));
    if (!type || g_content_type_is_unknown(type.get())) return std::nullopt;
    return std::string(type.get());
}

std::optional<std::string> gio_type_description(const std::string& content_type) {
    GText description(g_content_type_get_description(content_type.c_str()));
    // An empty description counts as none, like a null one.
    if (!description || !*description) return std::nullopt;
    return std::string(description.get());
}

std::optional<std::string> default_program_for_name(const std::string& file_name) {
    const auto type = content_type_for_name(file_name);
    if (!type) return std::nullopt;
    // FALSE asks for the default application whether or not it supports URIs.
    std::unique_ptr<GAppInfo, GUnrefDeleter> app(g_app_info_get_default_for_type(type->c_str(), FALSE));
    if (!app) return std::nullopt;
    return program_of(app.get());
}

std::optional<std::string> program_in_desktop_entry(std::string_view entry) {
    std::unique_ptr<GKeyFile, GKeyFileDeleter> keys(g_key_file_new());
    // Text that does not parse as a key file yields nothing; no GError is collected.
    if (!g_key_file_load_from_data(keys.get(), entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr))
        return std::nullopt;
    std::unique_ptr<GDesktopAppInfo, GUnrefDeleter> app(g_desktop_app_info_new_from_keyfile(keys.get()));
    if (!app) return std::nullopt;
    return program_of(G_APP_INFO(app.get()));
}

std::vector<std::string> language_names() {
    std::vector<std::string> names;
    // The array belongs to GLib and ends in a null pointer, so the names are copied out and the
    // array is never freed here.
    for (const gchar* const* name = g_get_language_names(); *name != nullptr; ++name) names.emplace_back(*name);
    return names;
}

}  // namespace plat
