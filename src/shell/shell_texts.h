#pragma once
// Texts of the tables on the main window's controls and on the settings
// dialog, through the text-binding registry. Controls are found by their
// objectName; a control that does not exist (yet) is skipped, and a key the
// table does not know keeps the control's designed caption.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "language/text_bindings.h"

class QObject;
class QWidget;
class TOptionForm;

struct TextMapping {
    const char* control;   // objectName
    TextTableKind table;
    const char* key;       // caption (or list lines)
    const char* hintKey;   // hint; nullptr for none
};

// The main window's controls and their keys, in the order they are applied.
const QVector<TextMapping>& ActionTextMappings();

// Settings dialog: control, key, and the radio-group item (-1: the control's
// own caption).
struct OptionTextMapping {
    const char* control;
    const char* key;
    int item;
};
const QVector<OptionTextMapping>& OptionFormTextMappings();

// The object names a mapping table binds (to find them in one walk).
template <class Mapping>
QSet<QString> MappedControlNames(const QVector<Mapping>& mappings)
{
    QSet<QString> names;
    for (const Mapping& m : mappings)
        names.insert(QLatin1String(m.control));
    return names;
}

// Sets a control's caption from a text: actions, menus, buttons, labels,
// group boxes, tab pages; list controls take the text's lines.
void SetControlCaption(QObject* control, const QString& text);

// Binds the main window's controls of the mapping table that exist under
// `root` (again: controls of pages built since are picked up) in `registry`.
void BindActionTexts(QWidget* root, TextBindingRegistry& registry);
// Binds the settings dialog's controls in `registry`.
void BindOptionFormTexts(TOptionForm& form, TextBindingRegistry& registry);

// Binds the main window's controls in the global registry and applies every
// live binding of it (so the tree's and the pages' controls follow too).
void ApplyTextsToActions(QWidget* root, const TLanguageText& texts, const TLanguageMenu& menu);
// Applies the main table to the settings dialog (its own registry).
void ApplyTextsToOptionForm(TOptionForm& form, TextBindingRegistry& formRegistry, const TLanguageText& texts,
                            const TLanguageMenu& menu);
