#include "app/recovery_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>

#include "entry/entered_data_text.h"
#include "stats/vector_registers.h"

namespace vz {

namespace {

const QString kPattern = QStringLiteral("recovery-*.txt");
// A program writes its lock's content at once after creating it.
constexpr qint64 kUnreadableLockSeconds = 60;

// The file and what its program may have left beside it (a temporary file of an unfinished
// write), all but the lock.
void RemoveFileAndLeftovers(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + QLatin1Char('.');
    QDir dir = info.dir();
    const QStringList names = dir.entryList({stem + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (!name.endsWith(QStringLiteral(".lock"))) dir.remove(name);
}

// A lock file that does not say which program holds it (cut short by a power loss) and is older
// than any program's start: removed and taken.
bool TakeUnreadableLock(QLockFile& lock) {
    qint64 pid = 0;
    QString host, program;
    if (lock.error() != QLockFile::LockFailedError || lock.getLockInfo(&pid, &host, &program)) return false;
    const QString path = lock.fileName();
    return QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) > kUnreadableLockSeconds &&
           lock.removeStaleLockFile() && lock.tryLock(0);
}

}  // namespace

QString RecoveryFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/vizezuv"));
}

std::optional<LeftRecovery> FindLeftRecovery(const QString& folder) {
    const QDir dir(folder);
    // Every program's files share its stem, "recovery-<pid>-<start time>"; the newest data first.
    QStringList stems;
    for (const QString& name : dir.entryList({kPattern}, QDir::Files, QDir::Time)) stems << name.chopped(4);
    for (const QString& name : dir.entryList({QStringLiteral("recovery-*.lock")}, QDir::Files)) {
        const QString stem = name.chopped(5);
        if (!stems.contains(stem)) stems << stem;
    }
    std::optional<LeftRecovery> newest;
    for (const QString& stem : stems) {
        auto lock = std::make_unique<QLockFile>(dir.filePath(stem + QStringLiteral(".lock")));
        // A lock is stale only when its program no longer runs, however old it is.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0) && !TakeUnreadableLock(*lock)) continue;  // its program runs
        const QString data = dir.filePath(stem + QStringLiteral(".txt"));
        if (!QFile::exists(data)) {
            // A program that ended before it wrote anything: what it left goes.
            RemoveFileAndLeftovers(data);
        } else if (!newest) {
            newest = LeftRecovery{data, std::move(lock)};
            continue;
        }
        // Older files wait for a later start.
        lock->unlock();
    }
    return newest;
}

std::optional<EnteredData> ReadRecoveryFile(const QString& path, int method_count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return ReadEnteredDataText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               method_count);
}

void DiscardLeftRecovery(LeftRecovery& left) {
    RemoveFileAndLeftovers(left.path);
    if (left.lock) left.lock->unlock();
}

RecoveryWriter::RecoveryWriter(const QString& folder, QObject* parent) : QObject(parent) {
    QDir dir(folder);
    if (!dir.exists() && dir.mkpath(QStringLiteral("."))) {
        // The entered data are the user's own: the folder is not readable by others.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString stem = QStringLiteral("recovery-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    path_ = dir.filePath(stem + QStringLiteral(".txt"));
    lock_ = std::make_unique<QLockFile>(dir.filePath(stem + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) lock_.reset();
    thread_ = std::thread([this] { Run(); });
}

RecoveryWriter::~RecoveryWriter() {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
        waiting_.reset();
    }
    abandon_ = true;
    wake_.notify_one();
    thread_.join();
    if (ready()) {
        RemoveFileAndLeftovers(path_);
        lock_->unlock();
    }
}

std::uint64_t RecoveryWriter::Write(EnteredData data) { return Post(std::move(data)); }

std::uint64_t RecoveryWriter::Remove() { return Post(std::nullopt); }

std::uint64_t RecoveryWriter::Post(std::optional<EnteredData> data) {
    if (!ready()) return 0;
    std::optional<Wish> replaced;  // let go of outside the lock
    std::uint64_t number = 0;
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        replaced = std::move(waiting_);
        number = ++last_number_;
        waiting_ = Wish{number, std::move(data)};
    }
    wake_.notify_one();
    return number;
}

bool RecoveryWriter::Adopt(LeftRecovery& left) {
    if (!ready()) return false;
    const std::lock_guard<std::mutex> hold(mutex_);
    QFile::remove(path_);
    if (!QFile::rename(left.path, path_)) return false;
    DiscardLeftRecovery(left);
    return true;
}

void RecoveryWriter::Run() {
    // Threads started from the interface thread inherit its dirty vector registers, which slow
    // plain SSE code several times over.
    ClearUpperVectorRegisters();
    for (;;) {
        Wish wish;
        {
            std::unique_lock<std::mutex> hold(mutex_);
            wake_.wait(hold, [this] { return stopping_ || waiting_.has_value(); });
            if (stopping_) return;
            wish = std::move(*waiting_);
            waiting_.reset();
        }
        const bool ok = wish.data ? WriteFile(*wish.data) : !QFile::exists(path_) || QFile::remove(path_);
        // The rows' storage is let go of before the window hears of it.
        wish.data.reset();
        if (abandon_) return;
        // The destructor waits for this thread, so the writer outlives the call; an event still
        // queued when the writer goes is discarded with it.
        QMetaObject::invokeMethod(
            this, [this, number = wish.number, ok] { emit done(number, ok); }, Qt::QueuedConnection);
    }
}

bool RecoveryWriter::WriteFile(const EnteredData& data) {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = WriteEnteredDataText(data, [&](std::string_view piece) {
        const auto size = static_cast<qint64>(piece.size());
        return !abandon_ && file.write(piece.data(), size) == size;
    });
    if (!written) {
        file.cancelWriting();
        return false;
    }
    // Flushed to the disk and renamed over the last file.
    return file.commit();
}

}  // namespace vz
