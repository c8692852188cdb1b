#pragma once
// Small helpers every settings page uses to build its widgets: control names,
// captions bound to the text table, memo lines and node icons.

#include "components/edit_let_ch.h"
#include "components/extension_list.h"
#include "components/storable_text.h"
#include "core/edition.h"
#include "core/project.h"
#include "tree/page_dispatcher.h"
#include "language/text_bindings.h"
#include "tree/tree_icons.h"

#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

// Gives a control the name the handlers and tests know it by.
template <class W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Window-text or grey-text colour of a caption or an edit.
inline void SetGreyText(QWidget* w, bool grey)
{
    QPalette pal = w->palette();
    const QPalette base = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
    const QColor colour = grey ? base.color(QPalette::Disabled, QPalette::WindowText)
                               : base.color(QPalette::Active, QPalette::WindowText);
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
    w->setProperty("greyText", grey);
}

// A one-line edit of the given characters and length.
inline TEditLetCh* CharEdit(QWidget* parent, const char* name, const QString& chars, int count)
{
    auto* e = Named(new TEditLetCh(parent), name);
    e->SetCharString(chars);
    e->SetCharCount(quint32(count));
    return e;
}

// The code page the program stores its texts in.
inline QByteArray StorageCodePage(const PageEnvironment& env)
{
    return env.edition ? env.edition->codePage : env.project->edition().codePage;
}

// A memo of a text the image or the project file keeps (SMS texts, the
// comment): it refuses what the program's code page cannot store.
inline TTextMemo* TextMemo(QWidget* parent, const char* name, const PageEnvironment& env)
{
    return Named(new TTextMemo(StorageCodePage(env), parent), name);
}

// A one-line edit of such a text, at most `limit` characters.
inline QLineEdit* TextLineEdit(QWidget* parent, const char* name, const PageEnvironment& env, int limit)
{
    auto* e = Named(new QLineEdit(parent), name);
    RefuseUnstorableCharacters(e, StorageCodePage(env), limit);
    return e;
}

// Binds a control's text to a text-table key, so a language switch reaches it.
inline void BindText(QObject* obj, const char* key, TextBindingRegistry::Transform transform = {})
{
    TextBindingRegistry::global().bindProperty(obj, "text", TextRef::text(QString::fromLatin1(key)),
                                               std::move(transform));
}

// The description list at the foot of a page: the lines of a menu-table text
// (a language file breaks them with "/A"), refilled by every language switch;
// hidden while the text is empty.
inline TExtensionList* DescriptionList(QWidget* parent, const char* name, const char* menuKey,
                                       const TLanguageText* texts, const TLanguageMenu* menu)
{
    auto* list = Named(new TExtensionList(parent), name);
    list->setMaximumHeight(140);
    list->setFocusPolicy(Qt::NoFocus);
    QPointer<TExtensionList> guard(list);
    // A language without a description for the page leaves no empty box.
    list->setVisible(false);
    TextBindingRegistry::global().bindSetter(list, QStringLiteral("descriptionLines"),
                                             TextRef::menu(QString::fromLatin1(menuKey)),
                                             [guard](const QString& text) {
                                                 if (!guard)
                                                     return;
                                                 const QStringList lines = DescriptionLines(text);
                                                 guard->setLines(lines);
                                                 guard->setVisible(!lines.isEmpty());
                                             });
    if (texts && menu)
        TextBindingRegistry::global().applyTo(list, *texts, *menu);
    return list;
}

// The key of a role-named text (condition, AND, OR, priority) in the
// edition's table.
inline const char* RoleKey(const PageEnvironment& env, const char* TextRoleKeys::*role)
{
    return env.edition ? env.edition->textRoles.*role : TextRoleKeys{}.*role;
}

inline QStringList MemoLines(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

// A node icon as the tree draws it.
inline QPixmap NodeIcon(TreeIcon icon)
{
    static const TreeIconSet* set = new TreeIconSet();
    return set->pixmap(icon);
}

// Shows what a memo's handler kept of the typed lines (when it kept less),
// without running the handler again.
inline void ShowKeptLines(Project& project, QPlainTextEdit* memo, const QStringList& typed, const QStringList& kept)
{
    if (kept == typed)
        return;
    UpdatingGuard guard(project);
    memo->setPlainText(kept.join(QLatin1Char('\n')));
    memo->moveCursor(QTextCursor::End);
}
