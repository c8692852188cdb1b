#pragma once
// Text bindings: a control registers which text of the two tables it shows
// and how it shows it (a Qt property such as "text", "title", "windowTitle",
// "toolTip", or a setter of its own); ApplyTexts sets every live binding
// from the tables in force. The shell calls ApplyTexts after each language
// switch; a page that builds its controls binds them and applies its own
// bindings at once with applyTo. A binding lives as long as its object.

#include "core/text_table.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

enum class TextTableKind { Text, Menu };

// The first object of each of a set of names under a root: the root itself,
// else what root->findChild(name) finds, for all names in one walk of the
// tree (a table of controls bound to a large window).
class NamedObjects {
public:
    NamedObjects(QObject* root, const QSet<QString>& names);
    QObject* find(const QString& name) const { return m_found.value(name, nullptr); }

private:
    QHash<QString, QObject*> m_found;
};

// Names a text: by key (the usual way) or by slot.
struct TextRef {
    TextTableKind table = TextTableKind::Text;
    QString key;    // used when slot < 0
    int slot = -1;

    static TextRef text(const QString& key) { return {TextTableKind::Text, key, -1}; }
    static TextRef menu(const QString& key) { return {TextTableKind::Menu, key, -1}; }
    static TextRef textSlot(int slot) { return {TextTableKind::Text, QString(), slot}; }
    static TextRef menuSlot(int slot) { return {TextTableKind::Menu, QString(), slot}; }

    // Puts the text into *out; false when the table does not know the key or
    // slot (not loaded yet, or a wrong key).
    bool lookup(const TLanguageText& texts, const TLanguageMenu& menu, QString* out) const;
};

class TextBindingRegistry : public QObject {
    Q_OBJECT
public:
    using Setter = std::function<void(const QString&)>;
    using Transform = std::function<QString(const QString&)>;

    explicit TextBindingRegistry(QObject* parent = nullptr) : QObject(parent) {}

    // obj->setProperty(property, text), the text passed through `transform`
    // when one is given (for example to append a number or fill "%s" with
    // SafeFormat). Binding the same object and property again replaces the
    // earlier binding.
    void bindProperty(QObject* obj, const char* property, const TextRef& ref, Transform transform = {});
    // setter(text) for what a property cannot reach (a tab's text, a radio
    // item, the lines of a list). `tag` names the target within obj; the same
    // object and tag again replace the earlier binding. The setter runs only
    // while obj lives; it must touch nothing that obj does not outlive.
    void bindSetter(QObject* obj, const QString& tag, const TextRef& ref, Setter setter);

    void unbind(QObject* obj);
    void unbind(QObject* obj, const QString& tagOrProperty);
    // Live bindings (all, or of one object).
    int count() const;
    int count(QObject* obj) const;

    // Sets every live binding. A binding whose key or slot the table does not
    // know is skipped, so controls keep their designed captions until the
    // tables are loaded; a known text is applied even when empty.
    void apply(const TLanguageText& texts, const TLanguageMenu& menu);
    // Only the bindings of obj.
    void applyTo(QObject* obj, const TLanguageText& texts, const TLanguageMenu& menu);
    // The bindings of root and of every object under it (a page that was
    // just built), in the order they were bound.
    void applyWithin(QObject* root, const TLanguageText& texts, const TLanguageMenu& menu);

    // The registry the program's controls use.
    static TextBindingRegistry& global();

private:
    struct Binding {
        QPointer<QObject> object;
        QObject* raw = nullptr;
        QString tag;           // property name or setter tag
        bool isProperty = true;
        int propertyIndex = -1; // of the property in the object's class; -1: a dynamic one
        TextRef ref;
        Transform transform;
        Setter setter;
    };
    void add(Binding b);
    void watch(QObject* obj);
    void forget(QObject* obj);
    static void applyOne(const Binding& b, const TLanguageText& texts, const TLanguageMenu& menu);

    std::vector<Binding> m_bindings;
    QSet<QObject*> m_watched;
};

// The global registry, in short.
void BindText(QObject* obj, const char* property, const TextRef& ref,
              TextBindingRegistry::Transform transform = {});
void BindTextSetter(QObject* obj, const QString& tag, const TextRef& ref, TextBindingRegistry::Setter setter);
void ApplyTexts(const TLanguageText& texts, const TLanguageMenu& menu);

// The lines of a description text: split at each line feed followed by a
// carriage return; empty lines between separators are kept, a separator at
// the end adds no empty last line, an empty text gives no line.
QStringList DescriptionLines(const QString& text);
