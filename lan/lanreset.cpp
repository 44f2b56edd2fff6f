#include "lan/lanreset.h"

#include "db/dataset.h"
#include "db/schema.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/safetycopy.h"

namespace lan {

namespace {

void inform(const QString& text) { platform::dialogs().message(text, platform::BoxKind::Information); }

// Emptied by the reset besides the book: what the cuts kept and what was sent.
const char* const kEmptied[] = {
    "h3cut",  "t3cut",  "l3cut",  "h2cut",  "t2cut",  "l2cut",  "h1cut",     "l1cut",   "h5cut",
    "h4cut",  "h3sent", "t3sent", "l3sent", "h2sent", "t2sent", "l2sent",    "h1sent",  "l1sent",
    "h5sent", "h4sent", "tballsent", "sentall", "sentall2", "cutlog",
};

} // namespace

bool offerLanReset(db::SessionContext& context)
{
    db::Settings local(context.localFile());
    if (!context.isLanClient() || !local.offersLanReset())
        return false;
    db::Connection& c = context.localFile()->connection();
    const QString unsent = db::scalar(c, QStringLiteral("select count(*) from tball")).toString();
    const QString question = QStringLiteral("ในการป้อนข้อมูลระบบLan ควรลบข้อมูลก่อนป้อนข้อมูล จะลบข้อมูลก่อนป้อนหรือไม่ ?") +
                             QStringLiteral("\nข้อมูลที่ยังไม่ได้ส่ง %1 รายการจะถูกลบ").arg(unsent);
    if (!platform::dialogs().ask(question)) {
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
        for (const char* table : kEmptied)
            db::execute(c, QStringLiteral("delete from ") + QLatin1String(table));
        db::execute(c, QStringLiteral("update backc set back = '1', back2 = '0', back4 = '0', back8 = '0'"));
        db::execute(c, QStringLiteral("update cutlogc set h3 = '0', t3 = '0', l3 = '0', h2 = '0', t2 = '0', "
                                       "l2 = '0', h1 = '0', l1 = '0', h5 = '0', h4 = '0'"));
        db::execute(c, QStringLiteral("insert into tblog (s) values ('0')"));
        t.commit();
    }
    shell::app().TickCounter = 0;
    return true;
}

} // namespace lan
