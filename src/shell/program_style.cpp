/*
 * Serves the two toolbar extension arrows from ShellIcon's drawn icons and leaves every other
 * standard icon to the base style.
 */
#include "shell/program_style.h"

#include "shell/shell_icons.h"

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return ShellIcon(QStringLiteral("more-right"));
    case SP_ToolBarVerticalExtensionButton:
        return ShellIcon(QStringLiteral("more-down"));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}
