#pragma once
// "ตั้งค่าการอั้น": the keep limit of each of the ten kinds (change2 of the working file), one kind saved at a time,
// and the red marking of the amounts over the limit in the totals reports (backc.back26, HighlightOverLimit).
// While it is open it reads the limits again every 500 ms, so a change made by another PC shows too; each time
// they differ from what it handed on last it hands them on (keepLimitsRead), and the entry form, when there is
// one, takes them as its KindCutLimits and colours its totals again.
#include "db/connection.h"
#include "shell/singleinstance.h"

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

    // The kind's caption in the list (label false) or in its label (with "=") for a lottery variant; position 0 .. 9
    // in the change2 order.
    static QString caption(int position, int lotteryVariant, bool label);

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

    // The ten limits as last read, as stored.
    QStringList limits() const { return m_limits; }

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

    db::FileRef m_work;
    int m_variant = 0;
    QStringList m_limits;
    QStringList m_handedOn;
    bool m_refreshFailed = false;
    bool m_shown = false;
    shell::SingleInstance<Tcu3> m_instance{this};
};

} // namespace layoff
