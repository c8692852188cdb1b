#pragma once
// The series main window's texts on its controls: the menu texts on the
// actions, toolbar submenus, popup items and description lists, and the text
// table on the settings dialog. The series applies the multilingual mapping
// but for the Edit and View submenus, which its menu bar does not have; the
// settings dialog takes the same texts as the multilingual one, key for key
// (ApplyTextsToOptionForm of shell/shell_texts.h serves both).

#include "core/text_table.h"
#include "language/text_bindings.h"
#include "shell/shell_texts.h"

#include <QStringList>
#include <QVector>

class QWidget;

// The controls and keys, in the order they are applied.
const QVector<TextMapping>& SeriesActionTextMappings();

// Binds the controls of the mapping that exist under `root` in `registry`.
void BindSeriesActionTexts(QWidget* root, TextBindingRegistry& registry);
// Binds them in the global registry and applies every live binding.
void ApplySeriesTextsToActions(QWidget* root, const TLanguageText& texts, const TLanguageMenu& menu);

// The items of a description list from its menu text (split at each line
// feed followed by a carriage return).
QStringList FillListFromText(const QString& text);
