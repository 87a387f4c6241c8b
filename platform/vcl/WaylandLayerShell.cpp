/*
 * Describes two protocol interfaces to libwayland as tables and wraps the requests in functions
 * that send them by number. The number is the request's position in its table, so unused entries
 * must stay and none may be reordered. A caller gets the layer surface from the shell, adds its
 * listener, sets its state and commits the wl_surface, then acknowledges the serial that Configure
 * brings.
 */
#include "WaylandLayerShell.h"

namespace {

enum TShellRequest : uint32_t { GetLayerSurfaceRequest = 0 };
// The gaps are set_size (0), set_margin (3) and get_popup (5), which are described below but have
// no wrapper.
enum TSurfaceRequest : uint32_t {
    SetAnchorRequest = 1,
    SetExclusiveZoneRequest = 2,
    SetKeyboardInteractivityRequest = 4,
    AckConfigureRequest = 6,
    DestroyRequest = 7,
};

// One entry for each argument of "no?ous": the new object, the surface, the output that may be
// null, then two plain values without an interface.
const wl_interface* const GetLayerSurfaceTypes[] = {&zwlr_layer_surface_v1_interface, &wl_surface_interface,
                                                    &wl_output_interface, nullptr, nullptr};
// Four entries cover the longest signature that uses it, "iiii".
const wl_interface* const NoTypes[] = {nullptr, nullptr, nullptr, nullptr};

const wl_message ShellRequests[] = {
    {"get_layer_surface", "no?ous", const_cast<const wl_interface**>(GetLayerSurfaceTypes)},
    {"destroy", "3", const_cast<const wl_interface**>(NoTypes)},
};

// A leading digit is the version that brought the request: "2u" is one unsigned argument, since
// version 2.
const wl_message SurfaceRequests[] = {
    {"set_size", "uu", const_cast<const wl_interface**>(NoTypes)},
    {"set_anchor", "u", const_cast<const wl_interface**>(NoTypes)},
    {"set_exclusive_zone", "i", const_cast<const wl_interface**>(NoTypes)},
    {"set_margin", "iiii", const_cast<const wl_interface**>(NoTypes)},
    {"set_keyboard_interactivity", "u", const_cast<const wl_interface**>(NoTypes)},
    {"get_popup", "o", const_cast<const wl_interface**>(NoTypes)},
    {"ack_configure", "u", const_cast<const wl_interface**>(NoTypes)},
    {"destroy", "", const_cast<const wl_interface**>(NoTypes)},
    {"set_layer", "2u", const_cast<const wl_interface**>(NoTypes)},
};

// Events are dispatched by position too, so this order must match the members of TSurfaceListener.
const wl_message SurfaceEvents[] = {
    {"configure", "uuu", const_cast<const wl_interface**>(NoTypes)},
    {"closed", "", const_cast<const wl_interface**>(NoTypes)},
};

}  // namespace

const wl_interface zwlr_layer_shell_v1_interface = {"zwlr_layer_shell_v1", 2, 2, ShellRequests, 0, nullptr};
// The counts 9 and 2 must follow the lengths of the two arrays.
const wl_interface zwlr_layer_surface_v1_interface = {"zwlr_layer_surface_v1", 2, 9, SurfaceRequests, 2,
                                                      SurfaceEvents};

namespace LayerShell {

wl_proxy* GetLayerSurface(wl_proxy* shell, wl_surface* surface, wl_output* output, uint32_t layer,
                          const char* nameSpace)
{
    // The nullptr before the surface holds the place of the new object's id, which libwayland
    // fills in.
    return wl_proxy_marshal_flags(shell, GetLayerSurfaceRequest, &zwlr_layer_surface_v1_interface,
                                  wl_proxy_get_version(shell), 0, nullptr, surface, output, layer, nameSpace);
}

void SetAnchor(wl_proxy* layerSurface, uint32_t edges)
{
    wl_proxy_marshal_flags(layerSurface, SetAnchorRequest, nullptr, wl_proxy_get_version(layerSurface), 0, edges);
}

void SetExclusiveZone(wl_proxy* layerSurface, int32_t zone)
{
    wl_proxy_marshal_flags(layerSurface, SetExclusiveZoneRequest, nullptr, wl_proxy_get_version(layerSurface), 0,
                           zone);
}

void SetKeyboardInteractivity(wl_proxy* layerSurface, uint32_t interactivity)
{
    wl_proxy_marshal_flags(layerSurface, SetKeyboardInteractivityRequest, nullptr,
                           wl_proxy_get_version(layerSurface), 0, interactivity);
}

void AckConfigure(wl_proxy* layerSurface, uint32_t serial)
{
    wl_proxy_marshal_flags(layerSurface, AckConfigureRequest, nullptr, wl_proxy_get_version(layerSurface), 0,
                           serial);
}

void Destroy(wl_proxy* layerSurface)
{
    // The flag frees the proxy with the request, so the pointer is dead afterwards; the wl_surface
    // remains the caller's to destroy.
    wl_proxy_marshal_flags(layerSurface, DestroyRequest, nullptr, wl_proxy_get_version(layerSurface),
                           WL_MARSHAL_FLAG_DESTROY);
}

void AddListener(wl_proxy* layerSurface, const TSurfaceListener& listener, void* data)
{
    // libwayland keeps this pointer and reads the struct as an array of functions, so the listener
    // must outlive the proxy.
    wl_proxy_add_listener(layerSurface, reinterpret_cast<void (**)(void)>(const_cast<TSurfaceListener*>(&listener)),
                          data);
}

}  // namespace LayerShell
