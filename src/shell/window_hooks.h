#pragma once
// What a program plugs into the shared main window besides its edition
// descriptor. The program's main (or a library that composes for it, such
// as the series one) fills a WindowHooks and hands it to the window; every
// empty hook means the multilingual behaviour. Together with the edition's
// data (menus present, audio dialog, text export, help files, About labels)
// this is all that differs between the five programs' windows.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PageRegistry;
class QWidget;
class TApplicationForm;
class TLanguageMenu;
class TLanguageText;
class TextBindingRegistry;
struct Edition;
struct TLanguageInfo;

// The language switch as the window drives it.
class WindowLanguage {
public:
    virtual ~WindowLanguage() = default;
    // At the window's creation: the built-in texts.
    virtual void startUp() = 0;
    // Fills the tables for the selected language; true when the texts are to
    // be applied to the window (false: nothing changed, e.g. a missing file).
    virtual bool load(const TLanguageInfo& selected) = 0;
    // Why the settings the last start-up or load writes could not be saved
    // (empty: saved, or nothing to save).
    virtual QString settingsError() const { return QString(); }
};

// Why the project in the window was replaced as a whole.
enum class ProjectOrigin {
    Fresh,       // created (no project named on the command line), New, Close
    CommandLine, // loaded from the command line at start-up
    Opened,      // Open or a recent file
    Read,        // read from the device
};

struct WindowHooks {
    // The language switch over the window's tables (empty: the multilingual
    // switch of src/language).
    std::function<std::unique_ptr<WindowLanguage>(const Edition&, TLanguageText&, TLanguageMenu&)> languageSwitch;
    // Binds the window's actions, menus and lists found under `root` to their
    // texts in `registry` (empty: the multilingual mapping). The window
    // applies the bindings: every one after a language switch, those of a
    // page when the page is built after the texts were put in place.
    std::function<void(QWidget* root, TextBindingRegistry& registry)> bindTexts;
    // Registers the pages the dispatcher shows (empty: the multilingual pages).
    std::function<void(PageRegistry&)> registerPages;
    // The settings dialog's port list from the open port (empty when closed)
    // and the ports present (empty: the present ports sorted, the open port
    // after them).
    std::function<QStringList(const QString& openPort, const QStringList& present)> portList;
    // Steps after the project was replaced and the shared tree refresh ran
    // (empty: none).
    std::function<void(TApplicationForm&, ProjectOrigin)> afterProjectReplaced;
};
