#include "tree/tree_icons.h"
