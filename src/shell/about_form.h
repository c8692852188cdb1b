#pragma once
// TAboutForm: the about box. Its mail and web links open a mailto: address
// and the maker's web address through the desktop; nothing is read from or
// written to the settings and no command line is run.

#include <QDialog>
#include <QStringList>
#include <QPixmap>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;
class QFrame;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // How a link is opened; QDesktopServices::openUrl unless replaced (tests).
    using UrlOpener = std::function<bool(const QUrl&)>;
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // Version label text, "Version 4.0.4" unless the edition gives another.
    void setVersionText(const QString& text) { m_versionText = text; }
    // The firmware versions the program serves, one line each (series
    // editions); no lines: the label stays hidden.
    void setFirmwareNote(const QStringList& lines);
    // The line of small print with the maker's rights.
    void setRightsText(const QString& text);

    static QString makerMailAddress();
    static QString makerWebAddress();

    // The 340 x 116 logo, drawn on the dialog's background.
    static QPixmap ComposeAboutLogo(const QColor& background);

    QFrame* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr; // product name
    QLabel* Label2 = nullptr; // version
    QLabel* Label3 = nullptr; // firmware note
    QLabel* Rights = nullptr; // the maker's rights
    QLabel* Label7 = nullptr; // mail link
    QLabel* Label8 = nullptr; // web link
    QPushButton* BitBtn1 = nullptr;

    void Label7Click();
    void Label8Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap m_logo;
    QString m_versionText = QStringLiteral("Version 4.0.4");
    UrlOpener m_openUrl;
};
