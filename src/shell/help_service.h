#pragma once
// Help: the contents file opened at the help context of the selected node
// kind (F1), and the program's help file (the Help command). Help files are
// opened with the desktop's viewer; a missing file is reported by the caller.

#include <QString>

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens `file` at a numeric context. False when the file cannot be shown.
    virtual bool showContext(const QString& file, int context) = 0;
    // Opens the file's topic finder (its index / first page).
    virtual bool showTopicFinder(const QString& file) = 0;
    // Opens the file's contents.
    virtual bool showContents(const QString& file) = 0;
};

// Help context of a tree node kind, or -1 for the topic finder.
int HelpContextForNodeKind(int nodeKind);

// Opens help files through QDesktopServices; an HTML file is opened at the
// anchor "context-<n>".
class DesktopHelpService : public HelpService {
public:
    bool showContext(const QString& file, int context) override;
    bool showTopicFinder(const QString& file) override;
    bool showContents(const QString& file) override;
};
