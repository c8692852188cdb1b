#pragma once
// Ties the phone-book service to the four grids: creates the grids, owns the
// shared popup menu PhonePopupMenu with the actions ActPhEdit .. ActPhDelete,
// runs the grids' cell and header actions, and marks the project modified
// when a user command changed the record.

#include "components/edit_command_target.h"
#include "core/phone_book.h"
#include "editors/phone_grid.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class Project;
class TLanguageText;
class QAction;
class QMenu;

// The system clipboard, plain text only.
class QtPhoneClipboard : public PhoneClipboard {
public:
    bool hasText() const override;
    QString text() const override;
    void setText(const QString& text) override;
};

class PhoneBookController;

// The phone list (VirtualDrawTree4): the phone-book grid as a target of the
// main window's Cut, Copy, Paste and Delete.
class PhoneListView : public PhoneGridView, public EditCommandTarget {
    Q_OBJECT
public:
    PhoneListView(PhoneGridModel* model, PhoneBookController* controller, QWidget* parent = nullptr);

    QWidget* editWidget() override { return this; }
    bool editHasSelection() const override { return selectedEntry() > 0; }
    bool editCanCut() const override { return true; }
    bool editCanCopy() const override { return true; }
    bool editCanPaste() const override;
    bool editCanDelete() const override { return true; }
    void editCut() override;
    void editCopy() override;
    void editPaste() override;
    void editDelete() override;

private:
    PhoneBookController* m_controller;
};

class PhoneBookController : public QObject {
    Q_OBJECT
public:
    enum Action { ActPhEdit, ActPhInfo, ActPhCut, ActPhCopy, ActPhPaste, ActPhDelete, ActionCount };

    // `dialog` and `clipboard` stay owned by the caller; without a clipboard
    // the system clipboard is used.
    PhoneBookController(Project& project, const TLanguageText& texts, PhoneDialogService* dialog,
                        PhoneClipboard* clipboard = nullptr, QObject* parent = nullptr);
    ~PhoneBookController() override;

    PhoneBook& book() { return m_book; }
    Project& project() { return *m_project; }
    QMenu* popupMenu() const { return m_menu.get(); }
    QAction* action(Action a) const { return m_actions[std::size_t(a)]; }

    // One of the four grids with its buttons and bar, named as the program
    // knows them (VirtualDrawTree4, SpeedButton1..4, ProgressBar1, ...).
    PhoneGridPanel* createGrid(PhoneGridKind kind, QWidget* parent = nullptr);
    PhoneGridPanel* grid(PhoneGridKind kind) const;

    // The phone-book grid's first selected entry; 0 with none.
    int selectedEntry() const;
    // The commands on the selected entry (entry 1 when none is selected;
    // Delete then does nothing).
    void editSelected();
    void infoSelected();
    void cutSelected();
    void copySelected();
    void pasteSelected();
    void deleteSelected();
    // Selects row k of the phone-book grid and edits entry k.
    void editFromGrid(int entry);

    // Click and header actions of a grid (also reachable without a mouse).
    void cellAction(PhoneGridKind kind, int entry, int columnCode);
    void headerAction(PhoneGridKind kind, int columnCode);

    // The phone-book grid part of showing the "Phone" page: headers, first row
    // on top, bar at its maximum, no row selected.
    void showPhoneBookGrid();
    void repaintGrids();
    // Enables the phone commands (Paste only with text on the clipboard).
    void updatePhoneActions();
    bool clipboardHasText() const;

signals:
    // The phone list received the focus or its selection moved.
    void phoneListFocused();
    // A user command changed the record.
    void phoneBookChanged();
    // ... and with it report kinds (a report lost its last phone).
    void reportKindsChanged(const ReportKindsChange& change);

private:
    int commandEntry(bool forDelete) const;
    void run(Action a);
    void showPopup(PhoneGridPanel* panel, int entry, const QPoint& globalPos);

    Project* m_project;
    const TLanguageText* m_texts;
    QtPhoneClipboard m_systemClipboard;
    PhoneBook m_book;
    std::unique_ptr<QMenu> m_menu;
    std::array<QAction*, ActionCount> m_actions{};
    std::array<QPointer<PhoneGridPanel>, 4> m_grids{};
    int m_popupEntry = -1; // the row a popup command acts on while the menu runs
};
