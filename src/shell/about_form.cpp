/*
 * Builds a fixed-size modal about box with a logo panel, the product name, a version line, an
 * optional firmware note, a rights line, a mail link, a web link and an OK button. The two link
 * labels are watched by the dialog's own event filter. A left-button release on either one calls
 * Label7Click or Label8Click, which hand a URL to m_openUrl; that is QDesktopServices::openUrl
 * unless setUrlOpener replaced it. The version text and the logo reach their labels only in
 * showEvent, so setVersionText must be called before the box is shown. The logo is drawn on the
 * first show and then kept in m_logo.
 */
#include "shell/about_form.h"

#include "core/program_texts.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The smallest size of the box. showEvent only ever enlarges it, through expandedTo, and never
// shrinks it below this.
constexpr int kBoxWidth = 389;
constexpr int kBoxHeight = 303;

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(ProgramText(ProgramTextKey::AboutCaption));
    setModal(true);
    // single border, no border icons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kBoxWidth, kBoxHeight);
    // This is the default opener. setUrlOpener can swap it, for example in tests, so that no
    // desktop call is made.
    m_openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The label is one pixel taller than the 340 x 116 pixmap that ComposeAboutLogo draws, so the
    // logo fits inside it uncropped.
    Image1->setFixedSize(340, 117);
    auto* panelLayout = new QHBoxLayout(Panel2);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(Image1, 0, Qt::AlignCenter);

    Label1 = new QLabel(QStringLiteral("TARVelon PRO"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    // pointSize() returns -1 for a font sized in pixels, and then 14 points is used instead. A
    // 9-point font becomes 15 points.
    big.setPointSize(big.pointSize() > 0 ? big.pointSize() + 6 : 14);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignHCenter);
    Label3->hide();
    Rights = new QLabel(ProgramText(ProgramTextKey::AboutRights), this);
    Rights->setObjectName(QStringLiteral("Rights"));
    QFont small = Rights->font();
    // This keeps the size from dropping below 2 points. A pixel-sized font reports -1 and is left
    // as it is.
    if (small.pointSize() > 2)
        small.setPointSize(small.pointSize() - 1);
    Rights->setFont(small);
    auto* mailCaption = new QLabel(QStringLiteral("E- mail :"), this);

    QFont link = font();
    link.setUnderline(true);
    Label7 = new QLabel(makerMailAddress(), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(makerWebAddress(), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    for (QLabel* l : {Label7, Label8}) {
        l->setFont(link);
        QPalette blue = l->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(blue);
        l->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so clicks reach Label7Click and Label8Click only through
        // this filter and eventFilter.
        l->installEventFilter(this);
    }

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Because this is the default button, Enter also accepts the dialog.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* mailRow = new QHBoxLayout;
    mailRow->addWidget(mailCaption);
    mailRow->addWidget(Label7);
    mailRow->addStretch();
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(BitBtn1);
    okRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel2, 0, Qt::AlignHCenter);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Label2, 0, Qt::AlignHCenter);
    layout->addWidget(Label3, 0, Qt::AlignHCenter);
    layout->addWidget(Rights, 0, Qt::AlignHCenter);
    layout->addLayout(mailRow);
    layout->addWidget(Label8);
    layout->addStretch();
    layout->addLayout(okRow);
}

QString TAboutForm::makerMailAddress()
{
    return QStringLiteral("info@kelmaront.com");
}

QString TAboutForm::makerWebAddress()
{
    return QStringLiteral("http://www.kelmaront.com");
}

QPixmap TAboutForm::ComposeAboutLogo(const QColor& background)
{
    QPixmap pix(340, 116);
    // Callers pass the dialog's button colour, so the corners around the shapes blend with the
    // panel.
    pix.fill(background);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, true);

    // A transmitter with its antenna and three radio waves, then the name.
    const QRectF box(22, 34, 54, 66);
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0, QColor(70, 110, 190));
    body.setColorAt(1, QColor(20, 40, 110));
    p.setPen(QPen(QColor(10, 20, 60), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(box, 6, 6);
    p.setBrush(QColor(160, 230, 160));
    p.drawRect(QRectF(30, 44, 38, 16));
    p.setBrush(QColor(230, 60, 40));
    p.drawEllipse(QPointF(36, 84), 4, 4);
    p.setBrush(QColor(90, 200, 90));
    p.drawEllipse(QPointF(50, 84), 4, 4);
    p.setPen(QPen(QColor(10, 20, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(66, 34), QPointF(66, 14));
    p.setBrush(Qt::NoBrush);
    // Three arcs share the antenna tip (66,14) as their centre. Their radii are 7, 14 and 21 and
    // their alphas 195, 135 and 75, so the outer waves are fainter. Qt counts angles in sixteenths
    // of a degree, so each arc runs from -45 to +45 degrees.
    for (int i = 1; i <= 3; ++i) {
        p.setPen(QPen(QColor(20, 40, 110, 255 - 60 * i), 2.2, Qt::SolidLine, Qt::RoundCap));
        const qreal r = 7.0 * i;
        p.drawArc(QRectF(66 - r, 14 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }

    QFont name(QStringLiteral("Sans Serif"));
    name.setPixelSize(38);
    name.setBold(true);
    name.setItalic(true);
    QPainterPath text;
    // The text becomes a path so that it can be both outlined with the pen and filled with the
    // gradient.
    text.addText(QPointF(98, 70), name, QStringLiteral("TARVelon"));
    p.setPen(QPen(QColor(10, 20, 60), 1));
    // The gradient is vertical, from y 35 to y 72, which covers the 38-pixel glyphs standing on
    // the baseline at y 70.
    QLinearGradient fill(QPointF(0, 35), QPointF(0, 72));
    fill.setColorAt(0, QColor(60, 100, 200));
    fill.setColorAt(1, QColor(10, 30, 100));
    p.setBrush(fill);
    p.drawPath(text);

    QFont pro(QStringLiteral("Sans Serif"));
    pro.setPixelSize(20);
    pro.setBold(true);
    p.setFont(pro);
    p.setPen(QColor(200, 30, 30));
    p.drawText(QPointF(262, 96), QStringLiteral("PRO"));
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(QPointF(100, 82), QPointF(255, 82));
    return pix;
}

void TAboutForm::setFirmwareNote(const QStringList& lines)
{
    // Each entry becomes its own line. An empty list gives empty text and hides the label, so the
    // layout leaves no gap for it.
    Label3->setText(lines.join(QLatin1Char('\n')));
    Label3->setVisible(!lines.isEmpty());
}

void TAboutForm::setRightsText(const QString& text)
{
    Rights->setText(text);
}

void TAboutForm::showEvent(QShowEvent* event)
{
    // The text is set again on every show, so a later setVersionText is picked up the next time
    // the box opens.
    Label2->setText(m_versionText);
    // drawn when the box is first shown, not at the program's start
    if (m_logo.isNull())
        m_logo = ComposeAboutLogo(palette().color(QPalette::Button));
    Image1->setPixmap(m_logo);
    // The box keeps its size unless its texts (a firmware note of several
    // lines, a larger font) need more: then it grows, so that the logo
    // keeps all of its frame.
    setFixedSize(QSize(kBoxWidth, kBoxHeight).expandedTo(minimumSizeHint()));
    // The base handler runs only after the size and the pixmap are settled.
    QDialog::showEvent(event);
}

void TAboutForm::Label7Click()
{
    // The mailto: scheme lets the desktop pick its mail handler. The opener's result is ignored.
    m_openUrl(QUrl(QStringLiteral("mailto:") + makerMailAddress()));
}

void TAboutForm::Label8Click()
{
    m_openUrl(QUrl(makerWebAddress()));
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release of the left button counts as a click. Presses and other buttons fall
    // through to the base filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label7) {
            Label7Click();
            return true;
        }
        if (watched == Label8) {
            Label8Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
