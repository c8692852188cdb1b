#pragma once
// Headless stand-ins for the phone number dialog and the clipboard.

#include "core/phone_book.h"

#include <deque>
#include <optional>
#include <vector>

// Scripted phone dialog: answers in order; with none left it is cancelled.
class FakePhoneDialog : public PhoneDialogService {
public:
    std::deque<std::optional<QString>> answers;
    struct Call {
        QString preset;
        bool strict;
        QString prompt;
    };
    std::vector<Call> calls;
    QString caption, prompt;

    void setDialogTexts(const QString& c, const QString& p) override
    {
        caption = c;
        prompt = p;
    }
    std::optional<QString> execPhoneDialog(const QString& number, bool strict) override
    {
        calls.push_back({number, strict, prompt});
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakePhoneClipboard : public PhoneClipboard {
public:
    std::optional<QString> content;
    bool hasText() const override { return content.has_value(); }
    QString text() const override { return content.value_or(QString()); }
    void setText(const QString& t) override { content = t; }
};
