#pragma once
// The about box "版本信息": product line, program icon, home-page link and contact lines.

#include <QDialog>

class QLabel;

namespace vz {

class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    QLabel* homeLink() const { return label7_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label7_ = nullptr;
};

}  // namespace vz
