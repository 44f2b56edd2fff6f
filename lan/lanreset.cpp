/*
 * Gives a LAN client's clerk the choice of starting on an empty book. Nothing is deleted until the
 * question is answered with yes and the safety copy has succeeded. All database changes then share
 * one transaction on the local file's connection, and the running program's counter follows after
 * the commit.
 */
#include "lan/lanreset.h"

#include "db/dataset.h"
#include "db/schema.h"
#include "db/settings.h"
#include "layoff/cutstore.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/bookresetstore.h"
#include "shell/safetycopy.h"

namespace lan {

namespace {

void inform(const QString& text) { platform::dialogs().message(text, platform::BoxKind::Information); }

} // namespace

bool offerLanReset(db::SessionContext& context)
{
    db::Settings local(context.localFile());
    if (!context.isLanClient() || !local.offersLanReset())
        return false;
    db::Connection& c = context.localFile()->connection();
    const QString unsent = QString::number(shell::BookResetStore(c).bookRows());
    const QString question = QStringLiteral("ในการป้อนข้อมูลระบบLan ควรลบข้อมูลก่อนป้อนข้อมูล จะลบข้อมูลก่อนป้อนหรือไม่ ?") +
                             QStringLiteral("\nข้อมูลที่ยังไม่ได้ส่ง %1 รายการจะถูกลบ").arg(unsent);
    if (!platform::dialogs().ask(question)) {
        // Only a refusal switches the offer off here; a failed copy leaves it on, so the question
        // can come again.
        local.setOffersLanReset(false);
        inform(QStringLiteral("ปิดการแจ้งเตือน"));
        return false;
    }
    // A copy first: the reset cannot be undone otherwise.
    if (!shell::PreOperationCopy(QStringLiteral("R")))
        return false;
    {
        db::Transaction t(c);
        db::schema::recreateBetTables(c);
        // Besides the book: what the cuts kept and what was sent.
        layoff::CutStore cuts(c);
        cuts.clearKeptAndSent();
        cuts.clearLayoffRecords();
        shell::BookResetStore book(c);
        book.clearSent();
        db::Settings s(c);
        s.setSafetyCopyCounter(1);
        s.setTickCounter(0);
        s.setArrivalFlag(false);
        s.setCutRounds(0);
        cuts.resetCutCounters();
        book.startBatch();
        t.commit();
    }
    // The in-memory twin of the stored tick counter. It is cleared after the commit, so a reset
    // that throws leaves it untouched.
    shell::app().TickCounter = 0;
    return true;
}

} // namespace lan
