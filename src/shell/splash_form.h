#pragma once
// TSplashForm: the borderless picture shown while the program loads.

#include "shell/splash_picture.h"

#include <QStringList>
#include <QWidget>

struct Edition;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(const Edition& edition, QWidget* parent = nullptr);

    // The texts the picture shows: the title, what the program is, and the
    // small line with the version.
    QStringList shownTexts() const;
    // Whether the picture has been painted since the window was shown.
    bool painted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SplashTexts m_texts;
    bool m_painted = false;
};
