#include "copies_ahead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "copy_bytes.h"
#include "native_errors.h"
#include "runtime/error.h"

namespace rt::detail {
namespace {

// Two workers keep the caller's thread busy naming; more only contend for
// the file system's journal. The lead is bounded so that a failure early
// on has little to throw away, and few descriptors are held.
constexpr int kWorkers = 2;
constexpr std::size_t kLead = 16;

bool same_state(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

CopyPlan::CopyPlan(const PathSpace& paths, std::vector<CopyPaths> copies) {
    copies_.reserve(copies.size());
    for (CopyPaths& copy : copies) {
        Planned planned;
        try {
            planned.source = paths.as_written(copy.from);
            planned.target = paths.as_written(copy.to);
        } catch (const Error&) {
            // Left to its turn, which raises the error.
        }
        planned.paths = std::move(copy);
        copies_.push_back(std::move(planned));
    }
    try {
        for (int i = 0; i < kWorkers && static_cast<std::size_t>(i) < copies_.size(); ++i)
            workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer workers prepare fewer copies ahead; without any, each is
        // made in its turn.
        if (workers_.empty()) stopped_ = true;
    }
}

CopyPlan::~CopyPlan() { discard(); }

bool CopyPlan::discard() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    bool held = false;
    for (std::size_t i = taken_; i < copies_.size(); ++i) {
        held = held || copies_[i].prepared.has_value();
        copies_[i].prepared.reset();
    }
    return held;
}

void CopyPlan::work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopped_ || next_ >= copies_.size() || next_ < taken_ + kLead; });
            if (stopped_ || next_ >= copies_.size()) return;
            index = next_++;
        }
        // Only this worker touches the entry until it is marked done.
        prepare(copies_[index]);
        {
            std::lock_guard lock(mutex_);
            copies_[index].done = true;
        }
        changed_.notify_all();
    }
}

void CopyPlan::prepare(Planned& copy) {
    if (copy.source.empty() || copy.target.empty()) return;
    // Never waiting in the open (a named pipe would hold the worker): only a
    // plain file is prepared.
    Descriptor in(::open(copy.source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (in.get() < 0) return;
    struct stat before {};
    if (::fstat(in.get(), &before) != 0 || !S_ISREG(before.st_mode)) return;
    // A target that is there (a link counts) is replaced in its turn.
    struct stat existing {};
    if (::lstat(copy.target.c_str(), &existing) == 0 || errno != ENOENT) return;
    std::optional<ReplacingFile> out = ReplacingFile::create_unnamed(parent_folder(copy.target), before.st_mode & 07777);
    if (!out) return;
    try {
        copy_bytes(in.get(), out->fd(), before.st_size);
    } catch (const Error&) {
        return;  // its turn copies again and meets the error there
    }
    struct stat after {};
    if (::fstat(in.get(), &after) != 0 || !same_state(before, after)) return;
    copy.prepared.emplace(PreparedCopy{copy.source, copy.target, std::move(*out), after});
}

std::optional<PreparedCopy> CopyPlan::take(std::string_view from, std::string_view to) {
    std::unique_lock lock(mutex_);
    if (stopped_) return std::nullopt;
    if (taken_ >= copies_.size() || copies_[taken_].paths.from != from || copies_[taken_].paths.to != to) {
        lock.unlock();
        discard();
        return std::nullopt;
    }
    Planned& copy = copies_[taken_];
    changed_.wait(lock, [&] { return copy.done; });
    ++taken_;
    std::optional<PreparedCopy> prepared = std::move(copy.prepared);
    copy.prepared.reset();
    lock.unlock();
    changed_.notify_all();
    return prepared;
}

}  // namespace rt::detail

namespace rt {

CopiesAhead::CopiesAhead(CopiesAhead&& other) noexcept
    : fs_(std::exchange(other.fs_, nullptr)), plan_(std::move(other.plan_)) {}

CopiesAhead::~CopiesAhead() {
    if (fs_ != nullptr && fs_->ahead_ == plan_.get()) fs_->ahead_ = nullptr;
}

CopiesAhead FileSystem::copies_ahead(std::vector<CopyPaths> copies) const {
    CopiesAhead ahead;
    ahead.fs_ = this;
    ahead.plan_ = std::make_unique<detail::CopyPlan>(paths_, std::move(copies));
    ahead_ = ahead.plan_.get();
    return ahead;
}

namespace {

bool same_source(const std::string& path, const struct stat& copied) {
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 && detail::same_state(now, copied);
}

}  // namespace

void FileSystem::file_copy(std::string_view from, std::string_view to) const {
    if (ahead_ != nullptr) {
        if (std::optional<detail::PreparedCopy> prepared = ahead_->take(from, to)) {
            // Named only when its source is still what was copied and its
            // name still free, as the copy in turn would find them.
            if (paths_.as_written(from) == prepared->source && same_source(prepared->source, prepared->source_stat)) {
                const PathSpace::Located target = paths_.locate(to);
                if (!target.exists && target.path == prepared->target &&
                    prepared->file.replace(target.path, prepared->source_stat.st_mode & 07777) == 0)
                    return;
            }
        }
    }
    try {
        copy_in_turn(from, to);
    } catch (const Error&) {
        // The copies prepared ahead hold space on the disk that this one
        // might have needed: without them, it is tried once more.
        if (ahead_ == nullptr || !ahead_->discard()) throw;
        copy_in_turn(from, to);
    }
}

}  // namespace rt
