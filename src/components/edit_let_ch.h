#pragma once
// TEditLetCh: a single-line edit that takes only the characters of
// CharString, at most CharCount of them. Typed characters are upper-cased;
// every keystroke, Backspace and text change (typed, pasted, set by code, from
// an input method) passes through its own filter; accepted changes are
// reported by changed(text). A full field scrolls when a character is typed at
// its end.

#include <QSet>

#include "components/char_in_str.h"
#include "components/edit_let.h"

class TCustomEditLetCh : public TCustomEditLet {
    Q_OBJECT
public:
    explicit TCustomEditLetCh(QWidget* parent = nullptr);

    QString charString() const { return m_charString; }
    void SetCharString(const QString& value);
    quint32 charCount() const { return m_charCount; }
    void SetCharCount(quint32 value);
    bool inputUpperCase() const { return m_inputUpperCase; }
    void SetInputUpperCase(bool on);
    bool notSpace() const { return m_notSpace; }
    void SetNotSpace(bool on);
    void SetInText(const QString& text) { setInText(text); }

    bool isAllowed(QChar c) const { return m_allowed.contains(c.unicode()); }

    // EditCommandTarget: Cut and Delete leave "0" for the filter
    void editCut() override;
    void editDelete() override;

signals:
    void changed(const QString& text); // OnChanged

protected:
    void DoChanged(const QString& text);
    void typeChar(QChar c) override;
    // Returns true when it handled the key itself.
    bool backspace() override;

private:
    void FilterCharText();

    QString m_charString;
    QSet<char16_t> m_allowed;
    quint32 m_charCount = 2;
    bool m_inputUpperCase = false;
    bool m_notSpace = false;
    bool m_inFilter = false;
};

class TEditLetCh : public TCustomEditLetCh {
    Q_OBJECT
    Q_PROPERTY(QString CharString READ charString WRITE SetCharString)
    Q_PROPERTY(quint32 CharCount READ charCount WRITE SetCharCount)
    Q_PROPERTY(bool InputUpperCase READ inputUpperCase WRITE SetInputUpperCase)
    Q_PROPERTY(bool NotSpace READ notSpace WRITE SetNotSpace)
    Q_PROPERTY(QString InText READ inText WRITE SetInText)
    Q_PROPERTY(bool BlockChang READ blockChang WRITE setBlockChang)
public:
    using TCustomEditLetCh::TCustomEditLetCh;
};
