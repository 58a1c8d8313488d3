#include "ui/PageStandIn.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

eq::GameObject* PageStandIn::Build() {
    const eq::Template* source = eq::Resources::Load<eq::Template>(page);
    if (!source) {
        eq::Log::Error("PageStandIn: no page template at \"" + page + "\" for " + gameObject()->name());
        return nullptr;
    }
    return eq::InstantiateInPlaceOf(*source, *this);
}
