#pragma once
// "ตั้งค่าการอั้น": the keep limit of each of the ten kinds (change2 of the working file), one kind saved at a time,
// and the red marking of the amounts over the limit in the totals reports (backc.back26, HighlightOverLimit).
// While it is open it reads the limits again every 500 ms, so a change made by another PC shows too; each time
// they differ from what it handed on last it hands them on (keepLimitsRead), and the entry form, when there is
// one, takes them as its KindCutLimits and colours its totals again.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QStringList>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace layoff {

class Tcu3 : public QWidget {
    Q_OBJECT
public:
    Tcu3(const QString& workingConnectionString, int lotteryVariant, QWidget* parent = nullptr);
    static Tcu3* instance();

    std::array<QLabel*, 10> labels{}; // Label1 .. Label10
    QComboBox* c1 = nullptr;
    QLineEdit* e1 = nullptr;
    QPushButton* Button1 = nullptr; // "บันทึกค่า"
    QCheckBox* chkcolor = nullptr;
    QTimer* Timer1 = nullptr; // 500 ms while the window is open

    void FormShow();
    void c1Change(int index);
    void e1Click();
    void Button1Click();
    void Timer1Timer();
    void chkcolorClick(bool on);

signals:
    void keepLimitsRead(const QStringList& limits);
    // The box as shown (when the window is shown) and as stored (when it is clicked).
    void highlightChanged(bool on);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Reads change2 into the copy and the labels; throws DbError.
    void readLimits();
    // Hands the limits as last read on when they differ from what was handed on last.
    void handOnLimits();
    // A failed read of the refresh: said once, until a read succeeds again.
    void refreshFailed(const db::DbError& e);

    db::FileRef m_work;
    int m_variant = 0;
    QStringList m_limits;
    QStringList m_handedOn;
    bool m_refreshFailed = false;
    bool m_shown = false;
    ui::SingleInstance<Tcu3> m_instance{this};
};

} // namespace layoff
