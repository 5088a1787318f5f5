# A panel: model and painter in SKIFF_CORE_SOURCES, its thin window in
# SKIFF_GUI_SOURCES (see the README's layout section).
list(APPEND SKIFF_CORE_SOURCES
)
list(APPEND SKIFF_GUI_SOURCES
)
