// The one-line form of a load failure.
#include "core/loaderror.h"

namespace quendril {

std::string LoadError::message() const {
    return "Could not load \"" + file + "\" from the folder " + folder.string() + ": " + reason +
           ".";
}

} // namespace quendril
