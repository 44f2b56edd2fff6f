#pragma once
// "ตั้งค่ารับเลขแบบเฉพาะตัวเลข" (Tnumlimitf): the numbers' own limits in numlimit of the local file, which every cut
// applies, and the half split of those numbers (backc.back19 of the working file, HalfLimitedNumbers).
// "แจ้งเตือนเลขปิดรับ" (Tnumlimitf2): the closed numbers in numlimit2 of the local file, which the entry form refuses
// while the warning is on (backc.back23 of the local file, ClosedNumberCheck). One instance of each; closing
// releases it. switchChanged() carries the switch to the program-wide value it mirrors.
#include "layoff/numberlist.h"
#include "ui/singleinstance.h"

namespace layoff {

class Tnumlimitf : public NumberList {
    Q_OBJECT
public:
    Tnumlimitf(const QString& localConnectionString, const QString& workingConnectionString, int lotteryVariant,
               QWidget* parent = nullptr);
    static Tnumlimitf* instance();
    static NumberListSetup setupFor(int lotteryVariant);
    QCheckBox* f2() const { return switchBox; } // "รับเลขอั้น50%"

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ui::SingleInstance<Tnumlimitf> m_instance{this};
};

class Tnumlimitf2 : public NumberList {
    Q_OBJECT
public:
    Tnumlimitf2(const QString& localConnectionString, const QString& workingConnectionString, int lotteryVariant,
                QWidget* parent = nullptr);
    static Tnumlimitf2* instance();
    static NumberListSetup setupFor(int lotteryVariant);
    QCheckBox* f3() const { return switchBox; } // "แจ้งเตือนเลขปิดรับ"

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ui::SingleInstance<Tnumlimitf2> m_instance{this};
};

} // namespace layoff
