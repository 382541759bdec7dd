# The JSON reader is tested through the readers built on it: templates, controllers, skeletons.
test_uses(test_engine_core engine_templates)
