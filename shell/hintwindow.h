#pragma once
// The program's hint style: cream hints in a blue font six points larger than the application's, shown after
// 100 ms and hidden after 1,500 ms. Installed on the application by the main program and the backup restorer.
#include <QProxyStyle>

namespace shell {

class TMyHintWindow : public QProxyStyle {
    Q_OBJECT
public:
    TMyHintWindow();
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Installs the style (once), the hint colours and font, and the hide pause on the application.
    static void install();

    static constexpr int HintPause = 100;
    static constexpr int HintHidePause = 1500;
};

} // namespace shell
