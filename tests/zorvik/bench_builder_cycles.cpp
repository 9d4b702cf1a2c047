// Prints how long forms made of thousands of included or child-layout
// copies of themselves take to build into a window, to attach and paint, and
// to delete: the forms random input found to take tens of seconds.

#include <windows.h>

#include <cstdio>

#include "BenchTiming.h"
#include "FormFolder.h"
#include "TestWindow.h"
#include "core/CControlUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using ZorvikTest::TestWindow;

namespace {

// Each form is built this many times, each time in a fresh window, and only the fastest time of
// each phase is kept.
const int kRuns = 3;

// The file is the name the form includes or lays out as its own child, so the xml is written under
// exactly that name.
struct CycleForm {
  const char* label;
  const char* file;
  const char* xml;
};

// Every form refers to its own file, so building it depends on how the builder handles that
// recursion. The counts are the sizes that reached tens of seconds.
const CycleForm kForms[] = {
    {"10,000 copies of a sized form, no control", "sized.xml",
     "<Window size=\"286,259\"><Include source=\"sized.xml\" count=\"10000\" /></Window>"},
    {"label and self-include of 100 in a layout", "labelled.xml",
     "<Window size=\"286,259\"><VerticalLayout><Label text=\"hello\" />"
     "<Include source=\"labelled.xml\" count=\"100\" /></VerticalLayout></Window>"},
    {"opacity, shadow and self-include of 10,000", "settings.xml",
     "<Window size=\"286,259\" alpha=\"200\" showshadow=\"true\" shadowsize=\"6\"><VerticalLayout>"
     "<Label text=\"hello\" /><Include source=\"settings.xml\" count=\"10000\" /></VerticalLayout></Window>"},
    {"two child layouts of the form itself", "children.xml",
     "<Window size=\"286,259\"><VerticalLayout><Label text=\"a\" /><ChildLayout xmlfile=\"children.xml\" />"
     "<ChildLayout xmlfile=\"children.xml\" /></VerticalLayout></Window>"},
};

struct Figures {
  // A huge start value lets Keep take the first run's time. The attach figure stays at this value
  // if no run produced a root.
  double build = 1e30;
  double attach = 1e30;
  double remove = 1e30;
};

void Keep(double& best, double value) {
  if (value < best) best = value;
}

}  // namespace

int main() {
  FormFolder forms;
  std::printf("forms that build themselves (best of %d, ms): build / attach and paint / delete\n", kRuns);
  for (const CycleForm& form : kForms) {
    // A form that cannot be written ends the program with 1 before anything is timed.
    if (!forms.Write(form.file, form.xml)) return 1;
    wchar_t file[64];
    // %hs widens the narrow file name for the builder.
    std::swprintf(file, 64, L"%hs", form.file);
    Figures figures;
    for (int run = 0; run < kRuns; ++run) {
      TestWindow window(286, 259);
      double start = BenchTiming::Seconds();
      CDialogBuilder builder;
      CControlUI* root = builder.Create(file, nullptr, nullptr, &window.manager());
      double built = BenchTiming::Seconds();
      Keep(figures.build, built - start);
      // With no root there is nothing to attach, paint or delete, so only the build time is kept
      // for this run.
      if (root == nullptr) continue;
      window.manager().AttachRootControl(root);
      window.PaintAll();
      double attached = BenchTiming::Seconds();
      Keep(figures.attach, attached - built);
      // Destroying the manager deletes the attached tree, and that deletion is the third figure.
      window.DestroyManager();
      Keep(figures.remove, BenchTiming::Seconds() - attached);
    }
    // No run produced a root, so only the build time is printed.
    if (figures.attach > 1e29) {
      std::printf("  %-46s %8.1f  (no control)\n", form.label, figures.build * 1000);
    } else {
      std::printf("  %-46s %8.1f %8.1f %8.1f\n", form.label, figures.build * 1000, figures.attach * 1000,
                  figures.remove * 1000);
    }
  }
  return 0;
}
