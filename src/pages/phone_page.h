#pragma once
// The "Phone" page: the phone book as a grid of all entries with the reports
// that use each of them (node kind 9).

#include <QWidget>

#include <memory>

class PageRegistry;
class PhoneBookController;
class PhoneGridPanel;
class QLabel;
struct PageContext;
struct PageEnvironment;

class PhonePage : public QWidget {
    Q_OBJECT
public:
    explicit PhonePage(const PageEnvironment& env, QWidget* parent = nullptr);
    ~PhonePage() override;

    // Filler of node kind 9 (ShowReportPhonesPage).
    void showReportPhonesPage(const PageContext& ctx);

    PhoneBookController* controller() const { return m_controller; }
    PhoneGridPanel* grid() const { return m_grid; }
    QLabel* title() const { return m_title; }

private:
    // A controller of its own when the environment has none (a page shown alone).
    std::unique_ptr<PhoneBookController> m_ownController;
    PhoneBookController* m_controller = nullptr;
    PhoneGridPanel* m_grid = nullptr;
    QLabel* m_title = nullptr;
};

void RegisterPhonePage(PageRegistry& registry);
