#include "shell/passwordedit.h"

#include <QHash>
#include <QLineEdit>
#include <QProxyStyle>

namespace shell {

namespace {

class PasswordCharacterStyle : public QProxyStyle {
public:
    explicit PasswordCharacterStyle(QChar mask) : m_mask(mask) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};

} // namespace

void setPasswordCharacter(QLineEdit* edit, QChar mask)
{
    // One style per mask for the whole run: a widget does not own its style, and may use it until its very end.
    static QHash<QChar, PasswordCharacterStyle*> styles;
    PasswordCharacterStyle*& style = styles[mask];
    if (!style)
        style = new PasswordCharacterStyle(mask);
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

} // namespace shell
