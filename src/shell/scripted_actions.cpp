#include "shell/scripted_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// Writes the text of an open message box and answers it.
void answerMessageBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    QString text = box->text();
    if (!box->informativeText().isEmpty())
        text += QLatin1Char('\n') + box->informativeText();
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fprintf(stderr, "TARVELON_MESSAGE: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    if (QAbstractButton* button = box->defaultButton())
        button->click();
    else if (QAbstractButton* escape = box->escapeButton())
        escape->click();
    else
        box->reject();
}

QStringList actionNames()
{
    return qEnvironmentVariable(kTestActionsVariable).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

std::unique_ptr<QObject> StartAnsweringMessageBoxes()
{
    if (actionNames().isEmpty())
        return nullptr;
    // A box's own event loop runs the timer too: a box shown while the
    // window is being made is answered as well.
    auto boxes = std::make_unique<QTimer>();
    boxes->setInterval(20);
    QObject::connect(boxes.get(), &QTimer::timeout, &answerMessageBox);
    boxes->start();
    return boxes;
}

void StartScriptedActions(QWidget& window)
{
    const QStringList names = actionNames();
    if (names.isEmpty())
        return;
    QPointer<QWidget> target(&window);
    const auto run = [target, names] {
        for (const QString& name : names) {
            QAction* action = target ? target->findChild<QAction*>(name.trimmed()) : nullptr;
            if (action == nullptr) {
                std::fprintf(stderr, "TARVELON_MESSAGE: no action %s\n", qPrintable(name.trimmed()));
                continue;
            }
            action->trigger();
        }
        QCoreApplication::quit();
    };
    // The actions wait for the window to be shown and active, as a user's
    // would, and then for what its activation left to do (a message it
    // posted). A platform that never activates the window gets them after
    // five seconds.
    auto* start = new QTimer(&window);
    start->setInterval(20);
    auto shown = std::make_shared<QElapsedTimer>();
    QObject::connect(start, &QTimer::timeout, &window, [start, target, shown, run] {
        if (!target || !target->isVisible())
            return;
        if (!shown->isValid())
            shown->start();
        if (!target->isActiveWindow() && !shown->hasExpired(5000))
            return;
        start->stop();
        QTimer::singleShot(0, target, run);
    });
    start->start();
}
