#pragma once
// The recovery file: the entered data written every few seconds while they change, so that a
// program that is killed or loses its power gives them back at the next start. The files live in
// the user's state folder, $XDG_STATE_HOME/vizezuv (else ~/.local/state/vizezuv). Each running
// program writes its own file, recovery-<pid>-<start time>.txt, and holds the lock file of the
// same name (.lock) while it runs; a file whose lock is free was left by a program that ended
// without closing its window.
//
// The writing runs on a thread of its own: the text goes to a temporary file beside the target,
// is flushed to the disk and renamed over the last file, so the file on the disk is always whole.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "entry/entered_data.h"

namespace vz {

// $XDG_STATE_HOME/vizezuv when that variable names an absolute folder, else
// ~/.local/state/vizezuv.
QString RecoveryFolder();

// A file left by an earlier program, locked by this one until it is discarded or adopted.
struct LeftRecovery {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// The newest recovery file in `folder` whose program no longer runs; nullopt when there is none.
// What programs left that ended before writing any data (a lock, a temporary file) is removed;
// older files are left for a later start.
std::optional<LeftRecovery> FindLeftRecovery(const QString& folder);
// The data of a recovery file; nullopt when it cannot be read or is not whole.
std::optional<EnteredData> ReadRecoveryFile(const QString& path, int method_count);
// Removes the file, any temporary file its program left beside it, and the lock.
void DiscardLeftRecovery(LeftRecovery& left);

class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    // Takes this program's lock in `folder` (made when missing) and starts the writing thread.
    explicit RecoveryWriter(const QString& folder, QObject* parent = nullptr);
    // Stops the thread (a write in progress is abandoned), then removes this program's file and
    // its lock: the data need no recovery once the program ends normally.
    ~RecoveryWriter() override;

    // Whether the lock was taken; without it nothing is written.
    bool ready() const { return lock_ && lock_->isLocked(); }
    QString path() const { return path_; }

    // The file is to hold these data. A wish still waiting is replaced; one being written is
    // finished first. Returns the wish's number, reported by `done` once carried out.
    std::uint64_t Write(EnteredData data);
    // The file is to go (the data hold nothing any more).
    std::uint64_t Remove();
    // Moves a left file into this program's place (the recovered data are on the disk at once).
    bool Adopt(LeftRecovery& left);

signals:
    // The wish with this number was carried out (ok) or failed (a full disk, a folder that went).
    void done(std::uint64_t wish, bool ok);

private:
    struct Wish {
        std::uint64_t number = 0;
        std::optional<EnteredData> data;  // nullopt: remove the file
    };
    std::uint64_t Post(std::optional<EnteredData> data);
    void Run();
    bool WriteFile(const EnteredData& data);

    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Wish> waiting_;
    bool stopping_ = false;
    std::atomic<bool> abandon_{false};  // read by a write in progress
    std::uint64_t last_number_ = 0;
    std::thread thread_;
};

}  // namespace vz
