// What a person sees of a window's pages, for comparing two windows driven
// alike: every control under every page built so far with its texts, items,
// checked, enabled and hidden states, and the headers and cells of its item
// views.
#pragma once

#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace page_snapshot {

inline QString ModelText(const QAbstractItemModel* model)
{
    QStringList parts;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c)
        parts << QStringLiteral("h%1=%2").arg(c).arg(model->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < rows && r < 64; ++r)
        for (int c = 0; c < columns; ++c)
            parts << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(model->index(r, c).data().toString());
    return parts.join(QLatin1Char('|'));
}

inline QString WidgetState(QWidget* w)
{
    QStringList s;
    s << QString::fromLatin1(w->metaObject()->className());
    s << (w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    s << (w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
    if (auto* l = qobject_cast<QLabel*>(w))
        s << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        s << b->text() << (b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    if (auto* g = qobject_cast<QGroupBox*>(w))
        s << g->title() << (g->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    if (auto* e = qobject_cast<QLineEdit*>(w))
        s << e->text();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w))
        s << e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        s << e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        s << e->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i)
            s << c->itemText(i);
        s << QStringLiteral("current %1").arg(c->currentIndex());
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < list->count(); ++i)
            s << list->item(i)->text();
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
        s << ModelText(view->model());
    }
    if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i)
            s << t->tabText(i);
    return s.join(QLatin1Char('|'));
}

// Path: the objectName of every widget on the way, or its class and place
// among its parent's child widgets where it has none.
inline void Collect(QWidget* w, const QString& path, QMap<QString, QString>& out)
{
    out.insert(path, WidgetState(w));
    int place = 0;
    for (QObject* child : w->children()) {
        auto* cw = qobject_cast<QWidget*>(child);
        if (!cw || cw->isWindow())
            continue;
        const QString name = cw->objectName().isEmpty()
                                 ? QStringLiteral("%1#%2").arg(QLatin1String(cw->metaObject()->className())).arg(place)
                                 : cw->objectName();
        ++place;
        Collect(cw, path + QLatin1Char('/') + name, out);
    }
}

} // namespace page_snapshot

// The state of every page of the layout's page names that the dispatcher
// has built.
inline QMap<QString, QString> PagesSnapshot(PageDispatcher& pages)
{
    QMap<QString, QString> out;
    QStringList names = pages.layout().pageNames;
    names << kNeutralPageName;
    for (const QString& name : names)
        if (pages.isBuilt(name))
            page_snapshot::Collect(pages.page(name), name, out);
    return out;
}

// Shows the page of every node in tree order (a disabled node's too), as the
// dispatcher does for a selected node.
inline void ShowEveryNode(NavigationTree& tree)
{
    NavigationTreeModel* model = tree.treeModel();
    for (int i = 0; i < model->nodeCount(); ++i)
        tree.dispatcher()->ShowPageForNode(model->node(i));
}

// Every control of `expected` in the same state in `actual`, and no more
// controls; a difference names the control and both states.
inline void ExpectSamePages(const QMap<QString, QString>& expected, const QMap<QString, QString>& actual)
{
    EXPECT_EQ(expected.size(), actual.size());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        if (!actual.contains(it.key()))
            ADD_FAILURE() << "missing " << it.key().toStdString();
        else if (actual.value(it.key()) != it.value()) {
            // from a little before the first difference
            const QString& a = it.value();
            const QString b = actual.value(it.key());
            qsizetype at = 0;
            while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
                ++at;
            const qsizetype from = qMax<qsizetype>(0, at - 40);
            ADD_FAILURE() << it.key().toStdString() << " differs from character " << at
                          << "\n  expected: ..." << a.mid(from, 120).toStdString()
                          << "\n  actual:   ..." << b.mid(from, 120).toStdString();
        }
    }
    for (auto it = actual.constBegin(); it != actual.constEnd(); ++it)
        if (!expected.contains(it.key()))
            ADD_FAILURE() << "extra " << it.key().toStdString();
}
