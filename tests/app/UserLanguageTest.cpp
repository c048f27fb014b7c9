/*
 * Checks that after UserLanguage::Use under a Romanian LANG, the GTK dialog buttons come out in
 * Romanian. The workspace file, the CSV export and the display texts must still match, byte for
 * byte, what they are in the C locale, and wxString formatting and parsing must keep the decimal
 * point. The RomanianDesktop fixture saves the process locale and five environment variables,
 * makes ro_RO available and sets only LANG, leaving the switch itself to UserLanguage::Use.
 * TearDown puts all of it back.
 */
#include "app/UserLanguage.h"
#include "files/CsvExport.h"
#include "files/TempFolder.h"
#include "files/WorkspaceFile.h"
#include "records/Storage.h"
#include "records/Units.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the test under a Romanian desktop: LANG=ro_RO.UTF-8, with the locale compiled into a
// temporary folder when the system has none. Everything is put back afterwards.
class RomanianDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer that setlocale returns may be overwritten by its next call, so the name is
        // copied into a string.
        m_previous = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LOCPATH"}) {
            const char* value = std::getenv(name);
            // Whether a variable is set is kept apart from its value, so TearDown unsets a
            // variable that was unset instead of setting it to an empty value.
            m_environment.push_back({name, value != nullptr, value != nullptr ? value : ""});
        }
        // The probe switches the whole process to the locale when it exists. When it does not,
        // localedef compiles ro_RO into the temporary folder and LOCPATH makes glibc look there.
        if (std::setlocale(LC_ALL, kRomanian) == nullptr) {
            const std::string command =
                "localedef -i ro_RO -f UTF-8 '" + m_locales.File(kRomanian) + "' >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << "localedef could not build ro_RO";
            setenv("LOCPATH", m_locales.Path().c_str(), 1);
        }
        // The locale goes back to the previous one, so that only the environment says Romanian and
        // the test sees what UserLanguage::Use itself changes.
        std::setlocale(LC_ALL, m_previous.c_str());
        // LC_ALL and the LC_ variables take precedence over LANG, so any of them left set would
        // hide the Romanian LANG.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        unsetenv("LC_NUMERIC");
        setenv("LANG", kRomanian, 1);
    }

    void TearDown() override {
        for (const Variable& variable : m_environment) {
            if (variable.set) {
                setenv(variable.name, variable.value.c_str(), 1);
            } else {
                unsetenv(variable.name);
            }
        }
        // Restoring the variables does not change the locale the process is already running in, so
        // the name saved in SetUp is set back explicitly.
        std::setlocale(LC_ALL, m_previous.c_str());
    }

    static constexpr const char* kRomanian = "ro_RO.UTF-8";

private:
    struct Variable {
        const char* name;
        bool set;
        std::string value;
    };
    std::string m_previous;
    std::vector<Variable> m_environment;
    TempFolder m_locales;
};

// The text a GTK button shows, whether it was made from a label or a stock item.
void CollectLabels(GtkWidget* widget, std::vector<std::string>& labels) {
    if (GTK_IS_LABEL(widget)) {
        labels.push_back(gtk_label_get_text(GTK_LABEL(widget)));
    } else if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next) {
            CollectLabels(GTK_WIDGET(child->data), labels);
        }
        // gtk_container_get_children returns a new list that the caller frees; the widgets in it
        // are not owned by the list.
        g_list_free(children);
    }
}

// The marker texts turn a missing button or label into a readable mismatch in the expectation.
std::string ButtonText(GtkWidget* dialog, int response) {
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
    if (button == nullptr) {
        return "(no button)";
    }
    std::vector<std::string> labels;
    CollectLabels(button, labels);
    return labels.empty() ? "(no label)" : labels.front();
}

// Shows a question as the program asks it and reads its buttons while it is open.
std::vector<std::string> YesNoButtonsOfAQuestion() {
    wxMessageDialog question(nullptr, "Doriti sa salvati?", "Salvare", wxYES_NO);
    std::vector<std::string> texts;
    wxTimer reader;
    // ShowModal blocks until the dialog is answered, so the buttons are read by a timer polling
    // every 50 ms inside its event loop.
    reader.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* dialog = question.m_widget;
        if (dialog == nullptr || !gtk_widget_get_visible(dialog)) {
            return; // not shown yet: the timer comes again
        }
        reader.Stop();
        texts = {ButtonText(dialog, GTK_RESPONSE_YES), ButtonText(dialog, GTK_RESPONSE_NO)};
        // Answering No ends ShowModal so the test can go on.
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
    });
    reader.Start(50);
    // A dialog that never shows its buttons fails the test instead of blocking it.
    wxTimer giveUp;
    // After 5 s the dialog is cancelled; ShowModal returns with texts still empty, and the
    // comparison with Da and Nu fails.
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (question.m_widget != nullptr) {
            gtk_dialog_response(GTK_DIALOG(question.m_widget), GTK_RESPONSE_CANCEL);
        }
    });
    giveUp.StartOnce(5000);
    question.ShowModal();
    // Both timers capture question and texts by reference, so they are stopped before these go out
    // of scope.
    reader.Stop();
    giveUp.Stop();
    return texts;
}

Storage SomeRecording() {
    Storage record("05/03/2012 14:30:05", 1000, 1, false, 0, 1);
    record.SetTitle("Proba 1");
    record.SetFlowTarget(12.75);
    for (int i = 0; i < 20; ++i) {
        // Halves, quarters and eighths print exactly with a point, so a decimal comma would change
        // every formatted value.
        record.AddSample(0.5f * i, 10.25f + i, 2.125f + i / 8.0f, 1.5f * i);
    }
    return record;
}

TEST_F(RomanianDesktop, QuestionsAnswerInRomanianWhileNumbersKeepTheirPoint) {
    const std::vector<Storage> records{SomeRecording()};
    // The files as the program writes them on a desktop without a language.
    std::setlocale(LC_ALL, "C.UTF-8");
    const std::string workspaceInC = WorkspaceFile::Format(records, 0);
    const std::string csvInC = CsvExport::Format(records.front(), 0, "proba.csv");
    const wxString flowInC = Units::FlowDisplayText(1, 10.25);
    const wxString pressureInC = Units::MeasuredPressureText(2.125);

    ASSERT_TRUE(UserLanguage::Use());
    // The question's own texts are fixed, so only the button texts, which come from GTK's
    // translations, show whether the language took effect.
    EXPECT_EQ(YesNoButtonsOfAQuestion(), (std::vector<std::string>{"Da", "Nu"}));
    EXPECT_EQ(WorkspaceFile::Format(records, 0), workspaceInC);
    EXPECT_EQ(CsvExport::Format(records.front(), 0, "proba.csv"), csvInC);
    EXPECT_EQ(Units::FlowDisplayText(1, 10.25), flowInC);
    EXPECT_EQ(Units::MeasuredPressureText(2.125), pressureInC);
    // ro_RO writes decimals with a comma, so these lines check that wx's own formatting and
    // parsing stay on the C numeric rules.
    EXPECT_EQ(wxString::Format("%.1f", 2.5), "2.5");
    double parsed = 0;
    EXPECT_TRUE(wxString("12.75").ToDouble(&parsed));
    EXPECT_EQ(parsed, 12.75);
}

} // namespace
