#pragma once
// The project-file reader and writer the main window uses by default.

#include "shell/application_form.h"

#include <memory>

std::unique_ptr<ProjectFileIO> CreateProjectFileIO();
