/*
 * Keeps text bindings: each one ties an object and a property name or setter tag to a text of one
 * of the two tables. bindProperty and bindSetter build a Binding and pass it to add. add either
 * replaces a live binding with the same object, kind and tag, or appends one and watches the
 * object's destroyed signal so that forget drops its bindings. apply, applyTo and applyWithin copy
 * the bindings that match, and applyOne then looks up each text and writes it. NamedObjects and
 * DescriptionLines are helpers used alongside the registry.
 */
#include "language/text_bindings.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <QtDebug>

namespace {

// In the order of QObject::findChild: a level's own children first, then the
// tree of each child in turn.
void collectNamed(QObject* parent, const QSet<QString>& names, QHash<QString, QObject*>& found)
{
    const QObjectList& children = parent->children();
    for (QObject* child : children) {
        const QString name = child->objectName();
        // The found check keeps the first object of a duplicated name, the one nearest the top in
        // this walk order.
        if (!name.isEmpty() && names.contains(name) && !found.contains(name))
            found.insert(name, child);
    }
    for (QObject* child : children) {
        // The check comes before each descent, so once every name is found the remaining subtrees
        // are not walked.
        if (found.size() == names.size())
            return;
        collectNamed(child, names, found);
    }
}

} // namespace

NamedObjects::NamedObjects(QObject* root, const QSet<QString>& names)
{
    if (!root)
        return;
    // The root is tested before its children, so it wins over a descendant of the same name.
    if (names.contains(root->objectName()))
        m_found.insert(root->objectName(), root);
    collectNamed(root, names, m_found);
}

bool TextRef::lookup(const TLanguageText& texts, const TLanguageMenu& menu, QString* out) const
{
    const TextTable& table = this->table == TextTableKind::Text ? static_cast<const TextTable&>(texts)
                                                                : static_cast<const TextTable&>(menu);
    int s = slot;
    // A negative result from slotOf, like any slot outside 0..size-1, makes lookup fail, and the
    // caller then leaves the control's text alone.
    if (s < 0)
        s = table.slotOf(key);
    if (s < 0 || s >= table.size())
        return false;
    *out = table[s];
    return true;
}

void TextBindingRegistry::bindProperty(QObject* obj, const char* property, const TextRef& ref, Transform transform)
{
    if (!obj || !property)
        return;
    const int index = obj->metaObject()->indexOfProperty(property);
    // The binding is kept even then; applyOne writes it by name, which in Qt creates a dynamic
    // property.
    if (index < 0)
        qWarning("Text binding: %s has no property %s", obj->metaObject()->className(), property);
    Binding b;
    b.tag = QString::fromLatin1(property);
    b.isProperty = true;
    b.propertyIndex = index;
    b.ref = ref;
    b.transform = std::move(transform);
    b.object = obj;
    // raw is kept beside the QPointer because, once the object is gone, the pointer reads null and
    // raw is what forget and unbind compare.
    b.raw = obj;
    add(std::move(b));
}

void TextBindingRegistry::bindSetter(QObject* obj, const QString& tag, const TextRef& ref, Setter setter)
{
    if (!obj || !setter)
        return;
    Binding b;
    b.tag = tag;
    b.isProperty = false;
    b.ref = ref;
    b.setter = std::move(setter);
    b.object = obj;
    b.raw = obj;
    add(std::move(b));
}

void TextBindingRegistry::add(Binding b)
{
    // an object not watched yet has no binding to replace
    if (!m_watched.contains(b.raw)) {
        watch(b.raw);
        m_bindings.push_back(std::move(b));
        return;
    }
    for (Binding& old : m_bindings) {
        // A property binding and a setter binding with the same tag do not replace each other, and
        // a dead binding is never reused.
        if (old.raw == b.raw && old.isProperty == b.isProperty && old.tag == b.tag && !old.object.isNull()) {
            old = std::move(b);
            return;
        }
    }
    // The object is already watched on this path, so watch returns at once.
    watch(b.raw);
    m_bindings.push_back(std::move(b));
}

void TextBindingRegistry::watch(QObject* obj)
{
    if (m_watched.contains(obj))
        return;
    m_watched.insert(obj);
    connect(obj, &QObject::destroyed, this, [this, obj] { forget(obj); });
}

void TextBindingRegistry::forget(QObject* obj)
{
    m_watched.remove(obj);
    // Also sweeps any other binding whose object is already gone.
    std::erase_if(m_bindings, [obj](const Binding& b) { return b.raw == obj || b.object.isNull(); });
}

void TextBindingRegistry::unbind(QObject* obj)
{
    // The object stays in m_watched, so binding it again goes through the replace search in add.
    std::erase_if(m_bindings, [obj](const Binding& b) { return b.raw == obj; });
}

void TextBindingRegistry::unbind(QObject* obj, const QString& tagOrProperty)
{
    std::erase_if(m_bindings, [&](const Binding& b) { return b.raw == obj && b.tag == tagOrProperty; });
}

int TextBindingRegistry::count() const
{
    int n = 0;
    for (const Binding& b : m_bindings)
        n += b.object.isNull() ? 0 : 1;
    return n;
}

int TextBindingRegistry::count(QObject* obj) const
{
    int n = 0;
    for (const Binding& b : m_bindings)
        n += (!b.object.isNull() && b.raw == obj) ? 1 : 0;
    return n;
}

void TextBindingRegistry::applyOne(const Binding& b, const TLanguageText& texts, const TLanguageMenu& menu)
{
    QObject* obj = b.object.data();
    if (!obj)
        return;
    QString text;
    if (!b.ref.lookup(texts, menu, &text))
        return;
    if (b.isProperty) {
        if (b.transform)
            text = b.transform(text);
        if (b.propertyIndex < 0) {
            // A dynamic property is written on every apply, without comparing it with its current
            // value.
            obj->setProperty(b.tag.toLatin1().constData(), text);
        } else {
            // the same text again changes nothing: not written
            const QMetaProperty property = obj->metaObject()->property(b.propertyIndex);
            if (property.read(obj) != QVariant(text))
                property.write(obj, text);
        }
    } else {
        // Setters get the looked-up text as is; the transform applies only to properties.
        b.setter(text);
    }
}

void TextBindingRegistry::apply(const TLanguageText& texts, const TLanguageMenu& menu)
{
    // A setter may create or destroy controls (and so bindings): work on a copy
    // and check each object again right before it is set.
    const std::vector<Binding> snapshot = m_bindings;
    for (const Binding& b : snapshot)
        applyOne(b, texts, menu);
}

void TextBindingRegistry::applyTo(QObject* obj, const TLanguageText& texts, const TLanguageMenu& menu)
{
    std::vector<Binding> snapshot;
    // Dead bindings may be copied too; applyOne skips them.
    for (const Binding& b : m_bindings)
        if (b.raw == obj)
            snapshot.push_back(b);
    for (const Binding& b : snapshot)
        applyOne(b, texts, menu);
}

void TextBindingRegistry::applyWithin(QObject* root, const TLanguageText& texts, const TLanguageMenu& menu)
{
    if (!root)
        return;
    // Walks up the parent chain from the object, so root itself counts as within.
    const auto within = [root](const QObject* obj) {
        for (; obj; obj = obj->parent())
            if (obj == root)
                return true;
        return false;
    };
    std::vector<Binding> snapshot;
    for (const Binding& b : m_bindings)
        if (!b.object.isNull() && within(b.raw))
            snapshot.push_back(b);
    for (const Binding& b : snapshot)
        applyOne(b, texts, menu);
}

TextBindingRegistry& TextBindingRegistry::global()
{
    // Never destroyed: controls may outlive static destruction order.
    static TextBindingRegistry* registry = new TextBindingRegistry;
    return *registry;
}

void BindText(QObject* obj, const char* property, const TextRef& ref, TextBindingRegistry::Transform transform)
{
    TextBindingRegistry::global().bindProperty(obj, property, ref, std::move(transform));
}

void BindTextSetter(QObject* obj, const QString& tag, const TextRef& ref, TextBindingRegistry::Setter setter)
{
    TextBindingRegistry::global().bindSetter(obj, tag, ref, std::move(setter));
}

void ApplyTexts(const TLanguageText& texts, const TLanguageMenu& menu)
{
    TextBindingRegistry::global().apply(texts, menu);
}

QStringList DescriptionLines(const QString& text)
{
    // The separator is a line feed then a carriage return. "a\n\r\n\rb" gives "a", "" and "b";
    // "a\n\r" gives only "a", because the rest is then empty and the loop ends.
    static const QString separator = QStringLiteral("\n\r");
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0) {
            lines << rest;
            break;
        }
        lines << rest.left(at);
        rest = rest.mid(at + separator.size());
    }
    return lines;
}
