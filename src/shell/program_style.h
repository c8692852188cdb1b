#pragma once
// The programs' style: the desktop's own, with the overflow arrows of the
// menu bar and the toolbars drawn like the program's other icons. Qt's
// arrows are images, and the first image a program reads loads the image
// readers, which nothing else at start-up needs.

#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() = default;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
