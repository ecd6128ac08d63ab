#pragma once
// The program started as the main block starts it, in a temporary folder standing in for the
// executable's folder.

#include <QByteArray>
#include <QDir>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Default_Texts.h"
#include "TestSupport.h"
#include "UVeltanoreFirmWare.h"
#include "VersionServer.h"

class ProgramRun {
 public:
  // What the user does in a dialog once it is shown; it ends by pressing a button that closes it.
  std::function<void(platform::Form&)> user;
  std::vector<platform::Form*> shown;  // every form shown modally, in order

  ProgramRun()
      : previousHandler_(platform::setModalHandler([this](platform::Form& form) {
          shown.push_back(&form);
          if (user) user(form);
          return form.modalResult();
        })) {
    Set_Default_Texts(All_Default_Texts());
  }
  ~ProgramRun() {
    forms_.reset();
    platform::setModalHandler(std::move(previousHandler_));
  }

  QString folder() const { return base_.path(); }  // beside the executable
  QString path(const QString& name) const { return base_.file(name); }

  // Starts the program (again): the forms of a previous run go first, as at a restart.
  TFVeltanoreFirmWare& start() {
    forms_.reset();
    forms_.emplace();
    main_ = createForms(*forms_);
    return *main_;
  }

  // Starts the program with the project `name` open, as a run that left it open does; the
  // project has its "bin" folder.
  TFVeltanoreFirmWare& startInProject(const QString& name) {
    writeFileBytes(path(QStringLiteral("Veltanor.xml")), "<Conf_Settings><lastproj><projectname>" +
                                                             name.toUtf8() +
                                                             "</projectname></lastproj></Conf_Settings>");
    QDir(folder()).mkpath(QStringLiteral("PROJECTS/") + name + QStringLiteral("/bin"));
    return start();
  }

  TFVeltanoreFirmWare& main() { return *main_; }
  template <class F>
  F& form(FormId id) {
    F* f = forms_->get<F>(id);
    if (!f) throw std::logic_error("form not created");
    return *f;
  }

 private:
  platform::ModalHandler previousHandler_;
  TempBaseDir base_;
  std::optional<FormRegistry> forms_;
  TFVeltanoreFirmWare* main_ = nullptr;
};
