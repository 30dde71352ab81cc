#pragma once
// The about box Form3, "版本信息": product line, program icon, home-page link and contact lines.

#include <QDialog>

class QLabel;

namespace vz {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    QLabel* homeLink() const { return home_link_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* home_link_ = nullptr;  // Label7
};

}  // namespace vz
