# The scroll views are tested as templates build them too.
test_uses(test_engine_ui engine_templates)
