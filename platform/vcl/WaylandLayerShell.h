// The client's side of the compositor's layer shell (wlroots' "zwlr_layer_shell_v1", spoken by
// sway, KWin and the other wlroots compositors): a surface of the game's own that the compositor
// keeps in its overlay layer over one output. Only what the game window uses is here; the
// requests keep the protocol's numbers.
#pragma once

#include <wayland-client.h>

#include <cstdint>

extern const wl_interface zwlr_layer_shell_v1_interface;
extern const wl_interface zwlr_layer_surface_v1_interface;

namespace LayerShell {

constexpr uint32_t OverlayLayer = 3;
constexpr uint32_t AllEdges = 1 | 2 | 4 | 8;  // top, bottom, left, right: the whole output

struct TSurfaceListener {
    void (*Configure)(void* data, wl_proxy* layerSurface, uint32_t serial, uint32_t width, uint32_t height);
    void (*Closed)(void* data, wl_proxy* layerSurface);
};

// A layer surface for SURFACE in LAYER over OUTPUT, named NAMESPACE for the compositor's rules.
wl_proxy* GetLayerSurface(wl_proxy* shell, wl_surface* surface, wl_output* output, uint32_t layer,
                          const char* nameSpace);
void SetAnchor(wl_proxy* layerSurface, uint32_t edges);
void SetExclusiveZone(wl_proxy* layerSurface, int32_t zone);
void SetKeyboardInteractivity(wl_proxy* layerSurface, uint32_t interactivity);
void AckConfigure(wl_proxy* layerSurface, uint32_t serial);
void Destroy(wl_proxy* layerSurface);
void AddListener(wl_proxy* layerSurface, const TSurfaceListener& listener, void* data);

}  // namespace LayerShell
