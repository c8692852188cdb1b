#pragma once
// TEditLetNum: a single-line digit edit that holds a bounded unsigned number
// of at most NumberCount digits. Every keystroke, Backspace and text change
// (typed, pasted, set by code, from an input method) passes through its own
// filter; accepted changes are reported by changed(number). A full field
// scrolls when a digit is typed at its end.

#include "components/edit_let.h"

class TCustomEditLetNum : public TCustomEditLet {
    Q_OBJECT
public:
    explicit TCustomEditLetNum(QWidget* parent = nullptr);

    qint32 number() const { return m_number; }
    void SetNumber(qint32 value);
    int numberCount() const { return m_numberCount; }
    void SetNumberCount(int value);
    quint32 minNumber() const { return m_minNumber; }
    void setMinNumber(quint32 value) { m_minNumber = value; }
    quint32 maxNumber() const { return m_maxNumber; }
    void setMaxNumber(quint32 value) { m_maxNumber = value; }
    bool minMaxEnable() const { return m_minMaxEnable; }
    void setMinMaxEnable(bool on) { m_minMaxEnable = on; }
    bool autoSizeFlag() const { return m_autoSize; }
    void setAutoSizeFlag(bool on) { m_autoSize = on; }

    // EditCommandTarget: Cut and Delete leave the text to the filter
    void editCut() override;
    void editDelete() override;

signals:
    void changed(qint32 number); // OnChanged

protected:
    void DoChanged(qint32 number);
    // Digits only; other characters do nothing.
    void typeChar(QChar c) override;
    // Always handled here.
    bool backspace() override;

private:
    void NormalizeNumberText();
    void typeDigit(QChar digit);
    void applyMinMax(QString& text, int& caret) const;
    quint32 clamp(quint64 value) const;

    qint32 m_number = 0;
    int m_numberCount = 2;
    quint32 m_minNumber = 0;
    quint32 m_maxNumber = 100;
    bool m_minMaxEnable = false;
    bool m_autoSize = false;
    bool m_inFilter = false;
};

class TEditLetNum : public TCustomEditLetNum {
    Q_OBJECT
    Q_PROPERTY(qint32 Number READ number WRITE SetNumber)
    Q_PROPERTY(int NumberCount READ numberCount WRITE SetNumberCount)
    Q_PROPERTY(quint32 MinNumber READ minNumber WRITE setMinNumber)
    Q_PROPERTY(quint32 MaxNumber READ maxNumber WRITE setMaxNumber)
    Q_PROPERTY(bool MinMaxEnable READ minMaxEnable WRITE setMinMaxEnable)
    Q_PROPERTY(bool BlockChang READ blockChang WRITE setBlockChang)
    Q_PROPERTY(QString InText READ inText WRITE setInText)
    Q_PROPERTY(bool AutoSize READ autoSizeFlag WRITE setAutoSizeFlag)
public:
    using TCustomEditLetNum::TCustomEditLetNum;
};

// Value of a digit text, saturated at the largest unsigned 32-bit number;
// characters other than digits are skipped.
quint64 DigitTextValue(const QString& text);
