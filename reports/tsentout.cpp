// The sent amounts of one end-of-period cut round.
#include "reports/tsentout.h"

#include "reports/columnlayout.h"
#include "shell/appstate.h"

namespace reports {

Tsentout::Tsentout(const QString& statement, const QVariantList& params, const QString& cutRoundText,
                   int cutRoundCount)
    : ReportWindow(shell::app().WorkConnectionString), m_title(titleFor(cutRoundText, cutRoundCount))
{
    qall.setFile(file());
    qall.open(statement, params);
}

QString Tsentout::titleFor(const QString& cutRoundText, int cutRoundCount)
{
    if (cutRoundText == QLatin1String("0"))
        return QStringLiteral("สรุปยอดส่งล่าสุด");
    bool isNumber = false;
    const int round = cutRoundText.toInt(&isNumber);
    if (!isNumber)
        return QStringLiteral("สรุปยอดส่งครั้งที่");
    if (round <= cutRoundCount)
        return QStringLiteral("สรุปยอดส่งครั้งที่..") + cutRoundText;
    return QStringLiteral("สรุปยอดส่งรวมทั้งหมด");
}

report::Document Tsentout::build()
{
    return layOut(makeColumnReport(threeAmountsLayout(m_title, 100)), qall);
}

bool openRoundSent(const QString& statement, const QVariantList& params, const QString& cutRoundText,
                   int cutRoundCount)
{
    return OpenReportWindow(
        [&] { return std::make_unique<Tsentout>(statement, params, cutRoundText, cutRoundCount); },
        OpenOptions{.minimiseMain = false});
}

} // namespace reports
