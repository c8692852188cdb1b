#pragma once
// TSplashForm: the borderless picture shown while the program loads.

#include "shell/splash_picture.h"

#include <QImage>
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
    // Whether the picture is the one the program was built with, rather
    // than one painted at start-up.
    bool showsPreparedPicture() const { return m_prepared; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SplashTexts m_texts;
    QImage m_picture;
    bool m_prepared = false;
    bool m_painted = false;
};
