// The sent amounts of one end-of-period cut round.
#include "reports/tsentout.h"

#include "reports/columnlayout.h"

namespace reports {

Tsentout::Tsentout(const QString& workingConnectionString, const RoundSentRequest& request)
    : ReportWindow(workingConnectionString), m_rows{.sql = request.statement, .params = request.params},
      m_title(titleFor(request.cutRoundText, request.cutRoundCount))
{
}

// "0" is tested first, as it would otherwise pass as a round within the count. With three rounds,
// "2" gives the title ending in "..2" and "4" the title for all rounds.
QString Tsentout::titleFor(const QString& cutRoundText, int cutRoundCount)
{
    if (cutRoundText == QLatin1String("0"))
        return QStringLiteral("สรุปยอดส่งล่าสุด");
    bool isNumber = false;
    const int round = cutRoundText.toInt(&isNumber);
    // toInt() returns 0 for text that is no number, which would pass the comparison below; such
    // text gets the title without a round.
    if (!isNumber)
        return QStringLiteral("สรุปยอดส่งครั้งที่");
    if (round <= cutRoundCount)
        return QStringLiteral("สรุปยอดส่งครั้งที่..") + cutRoundText;
    return QStringLiteral("สรุปยอดส่งรวมทั้งหมด");
}

report::Document Tsentout::build() { return pages()->document(); }

std::unique_ptr<report::Pages> Tsentout::pages()
{
    return stream(makeColumnReport(threeAmountsLayout(m_title, 100)), m_rows);
}

bool openRoundSent(const QString& workingConnectionString, const RoundSentRequest& request)
{
    // Both arguments are captured by reference and must stay valid until the factory has run.
    return OpenReportWindow([&] { return std::make_unique<Tsentout>(workingConnectionString, request); },
        OpenOptions{.minimiseMain = false});
}

} // namespace reports
