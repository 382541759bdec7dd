/*
 * Takes one holder off an archive record, checking before the decrement so that a throw leaves the
 * count alone.
 */
#include "game/resources/ABundle.h"

#include "engine/core/Format.h"
#include "game/resources/ResourceError.h"

void ABundle::ReduceReference() {
    if (reference - 1 < 0)
        throw ResourceError(eng::Format("{0}.{1}() less than 0,{2}:{3}.", ClassName(),
                                        "ReduceReference", "url", url));
    --reference;
}
