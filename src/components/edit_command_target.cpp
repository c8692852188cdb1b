/*
 * Casts an object to its edit-command target, or yields nullptr.
 */
#include "components/edit_command_target.h"

#include <QObject>

EditCommandTarget* AsEditCommandTarget(QObject* object)
{
    return dynamic_cast<EditCommandTarget*>(object);
}
