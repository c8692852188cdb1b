#pragma once
// TSplashForm: the borderless picture shown while the program loads.

#include <QWidget>

struct Edition;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(const Edition& edition, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_version;
};
