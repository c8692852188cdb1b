/*
 * Puts the series menu and text-table texts on the main window's controls through the text-binding
 * registry. The series mapping is the shared action mapping, filtered once to drop the Edit and
 * View submenus. Binding finds those controls under a root widget and registers a caption setter
 * for each, plus a hint setter for actions with a hint key. Applying runs every live binding
 * against the current tables.
 */
#include "series/series_text_application.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace {

bool seriesHasControl(const char* name)
{
    // the series menu bar has no Edit and View submenus
    return qstrcmp(name, "TBSubmenuItem2") != 0 && qstrcmp(name, "TBSubmenuItem5") != 0;
}

} // namespace

const QVector<TextMapping>& SeriesActionTextMappings()
{
    static const QVector<TextMapping> table = [] {
        QVector<TextMapping> t;
        for (const TextMapping& m : ActionTextMappings())
            if (seriesHasControl(m.control))
                t << m;
        return t;
    }();
    return table;
}

void BindSeriesActionTexts(QWidget* root, TextBindingRegistry& registry)
{
    if (!root)
        return;
    // Both statics are built on the first call, so the set of names stays fixed for the life of
    // the program.
    static const QSet<QString> names = MappedControlNames(SeriesActionTextMappings());
    const NamedObjects controls(root, names);
    for (const TextMapping& m : SeriesActionTextMappings()) {
        QObject* control = controls.find(QLatin1String(m.control));
        if (!control)
            continue;
        const TextRef ref = m.table == TextTableKind::Menu ? TextRef::menu(QLatin1String(m.key))
                                                           : TextRef::text(QLatin1String(m.key));
        // The setters hold a QPointer, so a control deleted later turns its setter into a no-op
        // instead of touching freed memory.
        QPointer<QObject> guard(control);
        registry.bindSetter(control, QStringLiteral("caption"), ref, [guard](const QString& text) {
            if (guard)
                SetControlCaption(guard, text);
        });
        if (m.hintKey && qobject_cast<QAction*>(control)) {
            registry.bindSetter(control, QStringLiteral("hint"), TextRef::menu(QLatin1String(m.hintKey)),
                                [guard](const QString& text) {
                                    if (auto* a = qobject_cast<QAction*>(guard.data())) {
                                        // The tooltip drops '&' accelerator marks; the status tip
                                        // keeps the text as given.
                                        a->setToolTip(QString(text).remove(QLatin1Char('&')));
                                        a->setStatusTip(text);
                                    }
                                });
        }
    }
}

void ApplySeriesTextsToActions(QWidget* root, const TLanguageText& texts, const TLanguageMenu& menu)
{
    BindSeriesActionTexts(root, TextBindingRegistry::global());
    TextBindingRegistry::global().apply(texts, menu);
}

QStringList FillListFromText(const QString& text) { return DescriptionLines(text); }
