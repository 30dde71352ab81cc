// The main window's recovery file: at the start the data left by a program that ended without
// closing its window are offered back; then the entered data are handed to the recovery writer
// every few seconds while they change. Taking the data costs a few hundred pointers (the lists'
// rows are shared), comparing them with the last ones handed over as much, and the writing runs
// on the writer's thread, so typing never waits for the file.

#include <QTimer>

#include "app/main_window.h"
#include "app/recovery_file.h"
#include "app/user_prompts.h"

namespace vz {

void MainWindow::StartCrashRecovery(std::chrono::milliseconds interval) {
    if (recovery_) return;
    const QString folder = RecoveryFolder();
    recovery_ = new RecoveryWriter(folder, this);
    connect(recovery_, &RecoveryWriter::done, this, &MainWindow::OnRecoveryWritten);
    if (std::optional<LeftRecovery> left = FindLeftRecovery(folder)) OfferRecovery(*left);
    autosave_timer_ = new QTimer(this);
    autosave_timer_->setInterval(interval);
    connect(autosave_timer_, &QTimer::timeout, this, &MainWindow::SaveRecoveryIfChanged);
    autosave_timer_->start();
}

void MainWindow::OfferRecovery(LeftRecovery& left) {
    std::optional<EnteredData> data = ReadRecoveryFile(left.path, kMethodCount);
    if (!data) {
        prompts_->Notice(this, NoticeTitle(), tr("上次未保存的数据已损坏，无法恢复。"));
        DiscardLeftRecovery(left);
        return;
    }
    if (!data->HoldsText() || !prompts_->Ask(this, NoticeTitle(), tr("恢复上次未保存的数据？"))) {
        DiscardLeftRecovery(left);
        return;
    }
    RestoreData(std::move(*data));
    // The left file becomes this program's own: the data are on the disk from the first moment.
    if (recovery_->Adopt(left)) {
        autosaved_ = CaptureData();
    } else {
        DiscardLeftRecovery(left);
    }
}

void MainWindow::SaveRecoveryIfChanged() {
    if (!recovery_ || !recovery_->ready()) return;
    EnteredData now = CaptureData();
    const bool unchanged = autosaved_ ? SameEnteredData(*autosaved_, now) : !now.HoldsText();
    if (unchanged && !autosave_failed_) return;
    autosave_failed_ = false;
    if (now.HoldsText()) {
        autosaved_ = now;
        autosave_asked_ = recovery_->Write(std::move(now));
    } else {
        autosaved_.reset();
        autosave_asked_ = recovery_->Remove();
    }
}

void MainWindow::OnRecoveryWritten(std::uint64_t wish, bool ok) {
    if (wish != autosave_asked_) return;  // a later wish is on its way
    autosave_done_ = wish;
    autosave_failed_ = !ok;
}

bool MainWindow::IsRecoveryFileCurrent() const {
    if (!recovery_ || !recovery_->ready() || autosave_failed_ || autosave_done_ != autosave_asked_) return false;
    const EnteredData now = CaptureData();
    return autosaved_ ? SameEnteredData(*autosaved_, now) : !now.HoldsText();
}

}  // namespace vz
